/*
 * Hands the framework's component types to the engine, from start-up and pooling to reachability
 * and screen layout.
 */
#include "framework/register_types.h"

#include "engine/scene/component_type.h"
#include "framework/core/app_initer.h"
#include "framework/core/game_app.h"
#include "framework/core/pool_manager.h"
#include "framework/core/renderer_order.h"
#include "framework/core/runloop.h"
#include "framework/core/safe_area.h"
#include "framework/core/shake_mgr.h"
#include "framework/core/swipe_mgr.h"
#include "framework/core/ui_root_2d.h"
#include "framework/http/reachability.h"

// A type listed here must be declared by a header included above; a new component of the framework
// needs an entry in one of these lists.
void RegisterFrameworkTypes() {
    engine::RegisterComponents<InitLoader, Zol::GameApp, Game::GameStart, AppIniter, DefineMng>();
    engine::RegisterComponents<Zol::PoolManager, Zol::Runloop, Zol::SwipeMgr, ShakeMgr, Reachability>();
    engine::RegisterComponents<Zol::UIRoot2d, Zol::SafeArea, CRendererOrder>();
}
