/*
 * Plays vibration patterns on an SDL haptic device from a thread, so that the caller need not wait
 * for them. OpenHaptic looks for a device that can rumble and gives it to a HapticVibrator, whose
 * Play starts a thread that walks through the pattern. Emptying m_player asks that thread to stop
 * and joins it, which has to come before anyone else uses the device.
 */
#include "engine/platform/vibrator.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <SDL.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

/// Takes over an open device, and the use of the haptic subsystem that goes with it.
class HapticVibrator : public Vibrator {
public:
    explicit HapticVibrator(SDL_Haptic* device) : m_device(device) {}
    ~HapticVibrator() override {
        m_player = {};
        SDL_HapticClose(m_device);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }

    void Play(const Pattern& pattern, std::optional<size_t> repeatFrom) override {
        Cancel();
        // The lambda copies the pattern, since the thread outlives the call.
        m_player = std::jthread([=, this](const std::stop_token& stop) { Step(pattern, repeatFrom, stop); });
    }

    void Cancel() override {
        m_player = {};
        SDL_HapticRumbleStop(m_device);
    }

private:
    void Step(const Pattern& pattern, std::optional<size_t> repeatFrom, const std::stop_token& stop) {
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any sleeper;
        for (size_t step = 0; step < pattern.size() && !stop.stop_requested();) {
            // The lower bound keeps a repeated pattern of zeros from spinning.
            const auto length = std::clamp<std::chrono::milliseconds>(pattern[step], 1ms, 1h);
            if (step % 2 == 1) SDL_HapticRumblePlay(m_device, 1, static_cast<Uint32>(length.count()));
            // The condition is never true, so the wait ends when the time is up or a stop is
            // requested, however long the step.
            sleeper.wait_for(lock, stop, length, [] { return false; });
            // Two steps with `repeatFrom` 0 run as 0, 1, 0, 1; without it the step stays at 2 and
            // the loop ends.
            if (++step == pattern.size()) step = repeatFrom.value_or(step);
        }
    }

    SDL_Haptic* m_device;
    std::jthread m_player;  ///< While it runs, the device is its alone.
};

std::unique_ptr<Vibrator> s_installed;

}  // namespace

Vibrator* Vibrator::Installed() {
    return s_installed.get();
}

void Vibrator::Install(std::unique_ptr<Vibrator> vibrator) {
    s_installed = std::move(vibrator);
}

std::unique_ptr<Vibrator> Vibrator::OpenHaptic() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int index = 0; index < SDL_NumHaptics(); ++index) {
        SDL_Haptic* device = SDL_HapticOpen(index);
        if (!device) continue;
        if (SDL_HapticRumbleInit(device) == 0) return std::make_unique<HapticVibrator>(device);
        SDL_HapticClose(device);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

}  // namespace engine
