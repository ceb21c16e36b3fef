/*
 * Makes both binder types known to the engine's component registry.
 */
#include "scripthost/register_types.h"

#include "engine/scene/component_type.h"
#include "scripthost/view_binder.h"

void RegisterScriptHostTypes() {
    engine::RegisterComponents<BehaviourBinder, ViewBinder>();
}
