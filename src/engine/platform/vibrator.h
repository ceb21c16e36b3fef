#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

/// The motor that shakes the device. Main thread only.
class Vibrator {
public:
    /// Pauses and buzzes in turn, beginning with a pause.
    using Pattern = std::vector<std::chrono::milliseconds>;

    virtual ~Vibrator() = default;

    /// The device's vibrator; null when it has none, as in a program that installed none.
    static Vibrator* Installed();
    static void Install(std::unique_ptr<Vibrator> vibrator);
    /// The first haptic device that can rumble, or null.
    static std::unique_ptr<Vibrator> OpenHaptic();

    /// Plays `pattern` in place of whatever plays now, and then its steps from `repeatFrom` on over and over.
    virtual void Play(const Pattern& pattern, std::optional<size_t> repeatFrom) = 0;
    virtual void Cancel() = 0;
};

}  // namespace engine
