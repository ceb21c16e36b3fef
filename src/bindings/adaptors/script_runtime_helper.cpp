#include "bindings/adaptors/script_runtime_helper.h"

void ScriptRuntimeHelper::Init(engine::ScriptApi& api) {
    BindSprotoAdaptors(api);
    BindEntityAdaptors(api);
    BindBinderAdaptors(api);
    BindGameViewAdaptor(api);
    BindInterfaceAdaptors(api);
}
