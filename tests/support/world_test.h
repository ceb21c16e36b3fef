#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/console.h"
#include "engine/scene/scene_manager.h"

namespace support {

/// Collects the console's lines while it lives. It also takes the lines of `Log::Error`, `Log::ErrorFormat`
/// and `Log::Exception`, which the test support of the framework keeps from any thread for the whole of each
/// test, whether one lives or not: the console shows them as information or warnings, or not at all.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture() { engine::Console::SetSink(nullptr); }

    /// The lines of a level since the last call.
    std::vector<std::string> Take(engine::ConsoleLevel level) {
        return std::exchange(m_lines[static_cast<int>(level)], {});
    }
    std::vector<std::string> TakeErrors() { return Take(engine::ConsoleLevel::Error); }
    /// The messages of the error and exception lines logged since the last call. Any that a test leaves fails
    /// it, on every profile.
    static std::vector<std::string> TakeLogErrors();

private:
    std::vector<std::string> m_lines[3];
};

/// Keeps the message of an error or exception line for `ConsoleCapture::TakeLogErrors`. Any thread may call
/// it.
void KeepLogError(std::string message);
/// Fails the running test on each message kept that it has not taken, and forgets them. Runs after each test.
void FailOnUntakenLogErrors();

/// A world that is stepped by hand. A console error that the test does not take fails it.
class WorldTest : public testing::Test {
protected:
    static constexpr float kFrame = 1 / 30.f;

    WorldTest();
    ~WorldTest() override;

    void Step(int frames = 1);
    void StepSeconds(float seconds);
    /// Steps frames until what another thread works on has arrived. Throws after two minutes of waiting.
    void StepUntil(const std::function<bool()>& done);

    /// `root` is the JSON of one object.
    engine::Shared<engine::Template> ReadTemplate(std::string_view root);
    /// `objects` is the JSON of a list of objects.
    engine::Shared<engine::SceneFile> ReadScene(std::string_view objects);
    engine::Scene& LoadScene(std::string_view objects, engine::LoadMode mode = engine::LoadMode::Single);

    ConsoleCapture console;
    /// Finds files in the test's own folder, then in the game's content.
    engine::FolderResolver resolver;
    engine::World world;
};

}  // namespace support
