#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/bytes.h"
#include "engine/script/script_error.h"

namespace engine {

class ScriptApi;

struct ScriptSource {
    /// What messages call the file.
    std::string name;
    std::string text;
};

/// Compiles the sources together into one image, running none of their code. A warning counts as a mistake.
/// Throws `ScriptCompileError`.
Bytes CompileScripts(std::shared_ptr<const ScriptApi> api, const std::vector<ScriptSource>& sources);

/// Everything that the bindings offer, as script declarations: a reference for scripters.
std::string ListScriptApi(const ScriptApi& api);

}  // namespace engine
