/*
 * Calls the registration of the engine's libraries and then that of the game's, on the first call
 * only.
 */
#include "app/register_types.h"

#include <utility>

#include "ads/register_types.h"
#include "assets/register_types.h"
#include "engine/audio/register_types.h"
#include "engine/motion/register_types.h"
#include "engine/navigation/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "engine/scene/register_types.h"
#include "engine/ui/register_types.h"
#include "framework/register_types.h"
#include "gameplay/register_types.h"
#include "net/register_types.h"
#include "scripthost/register_types.h"
#include "widgets/register_types.h"

void RegisterAllTypes() {
    static bool registered = false;
    // `exchange` hands back the old value: false on the first call, which goes on, and true on
    // later ones, which return. A second `GameRunner` built in the same process therefore
    // registers nothing again.
    if (std::exchange(registered, true)) return;

    engine::RegisterSceneTypes();
    engine::RegisterMotionTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterUiTypes();
    RegisterFrameworkTypes();
    RegisterAssetTypes();
    RegisterGameplayTypes();
    RegisterWidgetTypes();
    RegisterScriptHostTypes();
    RegisterNetTypes();
    RegisterAdsTypes();
}
