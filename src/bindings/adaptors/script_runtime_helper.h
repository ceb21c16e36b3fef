#pragma once

namespace engine {
class ScriptApi;
}

/// Registers the adaptors: the host types that script classes may extend or implement.
class ScriptRuntimeHelper {
public:
    static void Init(engine::ScriptApi& api);
};

// One function for each file of adaptors.
void BindSprotoAdaptors(engine::ScriptApi& api);
void BindEntityAdaptors(engine::ScriptApi& api);
void BindBinderAdaptors(engine::ScriptApi& api);
void BindGameViewAdaptor(engine::ScriptApi& api);
void BindInterfaceAdaptors(engine::ScriptApi& api);
