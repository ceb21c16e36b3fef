/*
 * Opens the game framework's services to scripts: timers, object pools, the UI root, pointer and
 * swipe input, and device functions. Services made of free or static functions become namespaces.
 * Those that live as components are classes whose static `Instance` is how scripts reach the
 * shared object. BindServices runs the groups one after another, and they share no state apart
 * from the api.
 */
#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "framework/core/device_info.h"
#include "framework/core/game_input_manager.h"
#include "framework/core/pool_manager.h"
#include "framework/core/renderer_order.h"
#include "framework/core/ry_time_utility.h"
#include "framework/core/ry_timer.h"
#include "framework/core/shake_mgr.h"
#include "framework/core/swipe_mgr.h"
#include "framework/core/ui_root_2d.h"
#include "framework/core/vibrate.h"

using namespace engine;
using namespace Zol;

namespace {

void BindTimer(ScriptApi& api) {
    using Handle = RyTimer::Handle;
    // The timer functions below return nothing, so a handle is a script's way to follow or cancel
    // a timer. The script constructs one first and then passes it to `In`.
    api.Class<Handle>("RyTimer::Handle")
        .Constructor([] { return std::make_shared<Handle>(); })
        .Property("Active", &Handle::Active)
        .Property("Paused", &Handle::Paused, &Handle::SetPaused)
        .Property("Duration", &Handle::Duration)
        .Property("DurationLeft", &Handle::DurationLeft)
        .Property("IterationsLeft", &Handle::IterationsLeft)
        .Method("Cancel", &Handle::Cancel)
        .Method("Execute", &Handle::Execute);
    // The third argument separates the overloads. In(2, f) and In(2, f, handle) fit the first
    // form, and In(2, f, 3) fits the second with iterations = 3, interval = -1 and a null handle.
    // In(2, g, value) fits the third, where g takes an argument and iterations defaults to 1.
    // RyTimer::In is itself overloaded, so a bare pointer to it would be ambiguous and each lambda
    // spells out the call it wants.
    api.Namespace("RyTimer")
        .Function("In(delay, callback, handle = null)",
                  [](float delay, const RyTimer::Callback& callback, Handle* handle) {
                      RyTimer::In(delay, callback, handle);
                  })
        .Function("In(delay, callback, iterations, interval = -1, handle = null)",
                  [](float delay, const RyTimer::Callback& callback, int iterations, float interval,
                     Handle* handle) { RyTimer::In(delay, callback, iterations, interval, handle); })
        .Function("In(delay, callback, argument, iterations = 1, interval = -1, handle = null)",
                  [](float delay, const RyTimer::ArgCallback& callback, const Value& argument, int iterations,
                     float interval, Handle* handle) {
                      // `argument` is a Value, so a script can hand over data of whatever type its
                      // callback expects.
                      RyTimer::In(delay, callback, argument, iterations, interval, handle);
                  });
    // Both entries have setters, so scripts can change the time scale and the pause state as well
    // as read them.
    api.Namespace("RyTimeUtility")
        .Property("TimeScale", &RyTimeUtility::TimeScale, &RyTimeUtility::SetTimeScale)
        .Property("Paused", &RyTimeUtility::Paused, &RyTimeUtility::SetPaused);
}

void BindPools(ScriptApi& api) {
    // Scripts obtain the pool through `Instance` and call the methods on it. Objects taken with
    // SpawnObject go back through ReleaseObject, which receives the clone and not the original.
    // The defaults let a script write SpawnObject(original) and ReleaseObject(clone).
    api.Class<PoolManager, Component>("PoolManager")
        .Method("WarmPool(original, size)", &PoolManager::WarmPool)
        .Method("SpawnObject(original, position = Vec3(), rotation = Quat())", &PoolManager::SpawnObject)
        .Method("ReleaseObject(clone, delay = 0)", &PoolManager::ReleaseObject)
        .Method("ClearPool", &PoolManager::ClearPool)
        .Statics()
        .Property("Instance", &PoolManager::Instance);
}

void BindUiRoot(ScriptApi& api) {
    api.Enum<UILayer>("UILayer", TypeOf<UILayer>());
    // Sorting orders are handled per layer: GenerateSortingOrder and SetOrder take the layer
    // first, and RemoveSortingOrder needs both the layer and the order. The mask flag is false
    // unless a script passes it.
    api.Class<UIRoot2d, Component>("UIRoot2d")
        .Property("Canvas", &UIRoot2d::Canvas)
        .Property("uiCam", &UIRoot2d::uiCam)
        .Method("GetLayerByIndex(index)", &UIRoot2d::GetLayerByIndex)
        .Method("GenSortingOrderList", &UIRoot2d::GenSortingOrderList)
        .Method("GenerateSortingOrder(layer, isMask = false)", &UIRoot2d::GenerateSortingOrder)
        .Method("SetOrder(layer, sceneObject, isMask = false)", &UIRoot2d::SetOrder)
        .Method("RemoveSortingOrder(layer, order)", &UIRoot2d::RemoveSortingOrder)
        .Method("Reload(completed = null)", &UIRoot2d::Reload)
        .Statics()
        .Property("Instance", &UIRoot2d::Instance);
    BindComponent<CRendererOrder>(api, "CRendererOrder")
        .Field("order", &CRendererOrder::order)
        .Field("isUI", &CRendererOrder::isUI)
        .Method("Init", &CRendererOrder::Init);
}

void BindPointer(ScriptApi& api) {
    using Direction = SwipeMgr::ESwipeDir;
    // The strings are the names that scripts use, and they are independent of the C++ members
    // beside them. Changing a string breaks the scripts that use it, even when the C++ side still
    // builds.
    api.Namespace("GameInputManager")
        .Property("TouchPostion", &GameInputManager::TouchPostion)
        .Function("IsClickTouch", &GameInputManager::IsClickTouch)
        .Function("IsTouchBegin", &GameInputManager::IsTouchBegin)
        .Function("IsTouchEnd", &GameInputManager::IsTouchEnd)
        .Function("IsTouchMoveing", &GameInputManager::IsTouchMoveing)
        .Function("IsTouchedUI", &GameInputManager::IsTouchedUI);
    // This list is written by hand, unlike UILayer, whose members come from reflection. A
    // direction added to the C++ enum must be added here too.
    api.Enum<Direction>("ESwipeDir", {{"kNone", Direction::kNone},
                                      {"kLeft", Direction::kLeft},
                                      {"kRight", Direction::kRight},
                                      {"kUp", Direction::kUp},
                                      {"kDown", Direction::kDown}});
    // Registers the delegate shape for swipe listeners, a direction followed by a float, so that
    // it has a script name.
    api.Callback<void(Direction, float)>("SwipeAction");
    api.Class<SwipeMgr, Component>("SwipeMgr")
        .Field("swipeAction", &SwipeMgr::swipeAction)
        .Field("threshold", &SwipeMgr::threshold)
        .Field("detectSwipeOnlyAfterRelease", &SwipeMgr::detectSwipeOnlyAfterRelease)
        .Statics()
        .Property("Instance", &SwipeMgr::Instance);
}

void BindDevice(ScriptApi& api) {
    // These are all read-only. The language is bound as a function, so scripts call it with
    // parentheses where the others are read as properties.
    api.Namespace("DeviceInfo")
        .Property("UUID", &DeviceInfo::UUID)
        .Property("DeviceModel", &DeviceInfo::DeviceModel)
        .Property("SystemVersion", &DeviceInfo::SystemVersion)
        .Property("NetAvailable", &DeviceInfo::NetAvailable)
        .Property("IsWifi", &DeviceInfo::IsWifi)
        .Function("GetSystemLanguage", &DeviceInfo::GetSystemLanguage);
    api.Class<ShakeMgr, Component>("ShakeMgr")
        .Field("isShake", &ShakeMgr::isShake)
        .Method("SetShake(time, repeat)", &ShakeMgr::SetShake)
        .Statics()
        .Property("Instance", &ShakeMgr::Instance);
    // The lambda fixes DoVibrate to a single 64-bit argument and returns nothing to the script.
    api.Namespace("Vibrate")
        .Function("DoVibrate(milliseconds)", [](int64_t milliseconds) { Vibrate::DoVibrate(milliseconds); })
        .Function("CancelVibrate", &Vibrate::CancelVibrate)
        .Function("HasVibrator", &Vibrate::HasVibrator);
}

}  // namespace

void BindServices(ScriptApi& api) {
    BindTimer(api);
    BindPools(api);
    BindUiRoot(api);
    BindPointer(api);
    BindDevice(api);
}
