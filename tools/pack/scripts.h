#pragma once

#include "pack/pack_job.h"

namespace pack {

/// Replaces the job's sources below "scripts/" with the script assembly: their image, compiled against the
/// game's bindings and encoded. Throws `ScriptCompileError`.
void AddScriptAssembly(PackJob& job);

/// Writes "script_api.as", the scripters' reference, into `folder`.
void WriteScriptReference(const std::filesystem::path& folder);

}  // namespace pack
