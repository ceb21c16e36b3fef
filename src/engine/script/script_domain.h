#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/bytes.h"
#include "engine/script/script_error.h"
#include "engine/script/script_object.h"

namespace engine {

class ScriptApi;

namespace detail {
class Runtime;
}

/// One loaded script assembly with its own global variables. Its interpreter lives on until the last of this
/// and of the objects and functions that the host holds of it is gone, and ends on the main thread whichever
/// thread lets go of it last. Main thread only.
///
/// Types are named with dots, and a namespace serves as a static class: "Game.GameStart". Methods are found
/// by name and argument count; an unknown type or method gives none. A failing script throws `ScriptError`.
class ScriptDomain {
public:
    /// Throws `ContentError` for an image that is damaged or was compiled against other bindings.
    ScriptDomain(std::shared_ptr<const ScriptApi> api, ByteView image);

    /// Empty for an unknown type. Throws `ArgumentError` when no constructor takes that many arguments.
    ScriptObject Instantiate(std::string_view typeName, std::span<const Value> arguments = {}) const;
    /// Runs the method as the class `typeName` has it, even where the object's own class overrides it.
    Value Invoke(const ScriptObject& object, std::string_view typeName, std::string_view method,
                 std::span<const Value> arguments = {}) const;
    Value InvokeStatic(std::string_view typeName, std::string_view method,
                       std::span<const Value> arguments = {}) const;

    /// The classes that the scripts declare.
    std::vector<const ScriptType*> Types() const;

    /// How many interpreters exist, for finding leaks.
    static size_t LiveCount();

private:
    std::shared_ptr<detail::Runtime> m_runtime;
};

}  // namespace engine
