// The engine's own process-wide state, which no test is to leave changed.

#include "engine/content/built_in_resources.h"
#include "engine/content/package_reader.h"
#include "engine/core/console.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/platform/vibrator.h"
#include "engine/render/font.h"
#include "support/kept_state.h"

namespace {

using namespace engine;

const bool kPlatformIsKept = support::KeepAroundEachTest([] {
    const Profile profile = Application::CurrentProfile();
    const int frameRate = Application::TargetFrameRate();
    const Vec2 size = Screen::Size();
    const bool maySleep = Screen::MaySleep();
    return [=] {
        Application::SetProfile(profile);
        Application::SetTargetFrameRate(frameRate);
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Screen::SetSafeArea(std::nullopt);
        Screen::SetMaySleep(maySleep);
        Device::SimulateReachability(std::nullopt);
        Vibrator::Install(nullptr);
    };
});

/// Tests stand in for the clock, and for where caught failures are kept.
const bool kClockIsKept = support::TidyAfterEachTest([] {
    WallClock::SetSource(nullptr);
    Console::SetFailureLog(nullptr);
});

/// Tests choose the fonts that their texts fall back to.
const bool kFontsAreKept = support::KeepAroundEachTest([] {
    return [font = Font::Default()] {
        Font::SetDefault(font);
        Font::SetFallback(nullptr);
    };
});

/// The files of a test lie in its own folder, which goes with it: so its package is closed, and its
/// preferences are read anew by the next test from that one's folder.
const bool kFilesAreLetGo = support::TidyAfterEachTest([] {
    BuiltInResources::Close();
    PackageReader::Close();
    Preferences::Reload();
});

}  // namespace
