/*
 * Compiles the job's scripts into one encoded image, and lists the script API for reference.
 * `AddScriptAssembly` has to run before `Pack`, which bundles whatever the sources hold.
 */
#include "pack/scripts.h"

#include "bindings/game_api.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/script/script_compiler.h"
#include "framework/data/file_helper.h"

namespace pack {

void AddScriptAssembly(PackJob& job) {
    std::vector<engine::ScriptSource> sources;
    for (const auto& [path, bytes] : job.TakeSources("scripts/")) {
        if (!path.ends_with(".as"))
            throw engine::ContentError(path, {}, "a script's name must end in \".as\"");
        sources.push_back({path, std::string(engine::AsText(bytes))});
    }
    // Without scripts no image is made, and one that is already among the sources stays.
    if (sources.empty()) return;
    job.sources["patch/Hotfix.bytes"] = FileHelper::FileEncode(engine::CompileScripts(GameApi(), sources));
}

void WriteScriptReference(const std::filesystem::path& folder) {
    engine::WriteFile(folder / "script_api.as", engine::AsBytes(engine::ListScriptApi(*GameApi())));
}

}  // namespace pack
