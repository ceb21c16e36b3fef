/*
 * Exposes engine-wide facts, saved preferences and input state to scripts by registering them with
 * a ScriptApi. A namespace is opened by name, and chained calls then pair script-side names with
 * C++ functions. Binding passes on only function pointers and lambdas, so a value such as the
 * frame count is read when a script asks for it. BindPlatform is the entry point, and its helpers
 * share nothing but the api they are given.
 */
#include "bindings/areas.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"

using namespace engine;

namespace {

void BindFacts(ScriptApi& api) {
    // An entry with one accessor has a getter only. Here `scale` alone also names a setter, so it
    // is the one time value that scripts can assign.
    api.Namespace("Time")
        .Property("now", &Time::Now)
        .Property("delta", &Time::Delta)
        .Property("realNow", &Time::RealNow)
        .Property("realDelta", &Time::RealDelta)
        .Property("fixedDelta", &Time::FixedDelta)
        .Property("frameCount", &Time::FrameCount)
        .Property("scale", &Time::Scale, &Time::SetScale);
    api.Namespace("Screen")
        .Property("width", &Screen::Width)
        .Property("height", &Screen::Height)
        .Property("safeArea", &Screen::SafeArea);
    // The language goes out through NameOf, so scripts receive a name and need no enum registered
    // for it.
    api.Namespace("Application")
        .Property("version", &Application::Version)
        .Property("platform", &Application::PlatformName)
        .Property("isMobile", &Application::IsMobile)
        .Property("isEditor", &Application::IsEditor)
        .Property("systemLanguage", [] { return NameOf(Application::Language()); })
        .Property("targetFrameRate", &Application::TargetFrameRate, &Application::SetTargetFrameRate)
        .Function("Quit", &Application::Quit);
}

void BindPreferences(ScriptApi& api) {
    // A function pointer carries neither parameter names nor default arguments, so the signature
    // text supplies both.
    api.Namespace("Preferences")
        .Function("GetInt(key, fallback = 0)", &Preferences::GetInt)
        .Function("GetFloat(key, fallback = 0)", &Preferences::GetFloat)
        .Function("GetString(key, fallback = \"\")", &Preferences::GetString)
        .Function("SetInt(key, value)", &Preferences::SetInt)
        .Function("SetFloat(key, value)", &Preferences::SetFloat)
        .Function("SetString(key, value)", &Preferences::SetString)
        .Function("HasKey(key)", &Preferences::HasKey)
        .Function("DeleteKey(key)", &Preferences::DeleteKey)
        .Function("DeleteAll", &Preferences::DeleteAll)
        .Function("Save", &Preferences::Save);
}

void BindInput(ScriptApi& api) {
    api.Enum<Key>("Key", TypeOf<Key>());
    // Only the number of touches is bound, narrowed from the container's size type to int.
    api.Namespace("Input")
        .Property("mousePosition", &Input::MousePosition)
        .Property("touchCount", [] { return static_cast<int>(Input::Touches().size()); })
        .Function("IsMouseHeld(button)", &Input::IsMouseHeld)
        .Function("WasMousePressed(button)", &Input::WasMousePressed)
        .Function("WasMouseReleased(button)", &Input::WasMouseReleased)
        .Function("IsKeyHeld(key)", &Input::IsKeyHeld)
        .Function("WasKeyPressed(key)", &Input::WasKeyPressed);
}

}  // namespace

void BindPlatform(ScriptApi& api) {
    BindFacts(api);
    BindPreferences(api);
    BindInput(api);
}
