#pragma once

#include <functional>

#include "engine/script/interpreter/shape.h"

namespace engine::detail {

/// Registers everything that the runtime's `ScriptApi` lists.
void InstallBindings(Runtime& runtime);

/// A function that scripts can call through a handle of `shape`. The caller owns one reference.
as::asIScriptFunction* WrapHostFunction(const Shape& shape, std::function<void(HostCall&)> function);

}  // namespace engine::detail
