#pragma once

#include <memory>

namespace engine {
class ScriptApi;
}

/// Lists everything that the game offers to scripts.
void BindGame(engine::ScriptApi& api);

/// That list, made once. `pack` compiles against it and the game runs on it.
std::shared_ptr<const engine::ScriptApi> GameApi();
