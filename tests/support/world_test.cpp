/*
 * Supplies the capture of errors and the hand-stepped world that tests build on. Console lines go
 * to the living ConsoleCapture through the console's sink, while logged errors gather in one list
 * for the whole process, which a mutex guards. Taking from either empties it, so what is left at
 * the end counts against the test.
 */
#include "support/world_test.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "engine/scene/register_types.h"
#include "support/scratch_folder.h"

namespace support {
namespace {

struct LogErrors {
    std::mutex mutex;
    std::vector<std::string> messages;
};

/// Never destroyed: workers may still log while the program exits.
LogErrors& KeptLogErrors() {
    static auto& errors = *new LogErrors;
    return errors;
}

}  // namespace

void KeepLogError(std::string message) {
    LogErrors& errors = KeptLogErrors();
    const std::lock_guard lock(errors.mutex);
    errors.messages.push_back(std::move(message));
}

void FailOnUntakenLogErrors() {
    for (const std::string& message : ConsoleCapture::TakeLogErrors()) {
        ADD_FAILURE() << "An error was logged that the test did not take: " << message;
    }
}

ConsoleCapture::ConsoleCapture() {
    // The sink holds `this`, so the destructor must unset it. The level is the index into
    // `m_lines`, which has room for 0 to 2.
    engine::Console::SetSink([this](engine::ConsoleLevel level, std::string_view text) {
        m_lines[static_cast<int>(level)].emplace_back(text);
    });
}

std::vector<std::string> ConsoleCapture::TakeLogErrors() {
    LogErrors& errors = KeptLogErrors();
    const std::lock_guard lock(errors.mutex);
    return std::exchange(errors.messages, {});
}

WorldTest::WorldTest() : resolver({".", SourceFolder() / "content"}) {
    engine::RegisterSceneTypes();
}

WorldTest::~WorldTest() {
    // Runs after the derived fixture's destructor, so errors logged there count too.
    EXPECT_THAT(console.TakeErrors(), testing::IsEmpty());
}

void WorldTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

void WorldTest::StepSeconds(float seconds) {
    // Rounds to the nearest frame: 0.1 seconds is 3 frames, even if the float quotient falls just
    // short of 3.
    Step(static_cast<int>(std::lround(seconds / kFrame)));
}

void WorldTest::StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    // The condition is tested before the first step, so one that already holds costs no frame. The
    // sleep gives the other thread time to work.
    for (; !done(); Step()) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("It never happened");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

engine::Shared<engine::Template> WorldTest::ReadTemplate(std::string_view root) {
    const std::string text = R"({"version": 1, "root": )" + std::string(root) + "}";
    return engine::Template::Read({"test.template.json", engine::AsBytes(text), resolver});
}

engine::Shared<engine::SceneFile> WorldTest::ReadScene(std::string_view objects) {
    const std::string text = R"({"version": 1, "objects": )" + std::string(objects) + "}";
    return engine::SceneFile::Read({"test.scene.json", engine::AsBytes(text), resolver});
}

engine::Scene& WorldTest::LoadScene(std::string_view objects, engine::LoadMode mode) {
    return engine::SceneManager::Current().Load(*ReadScene(objects), mode);
}

}  // namespace support
