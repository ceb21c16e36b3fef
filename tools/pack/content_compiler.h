#pragma once

#include <map>
#include <set>
#include <span>
#include <string>

#include "pack/pack_job.h"

namespace pack {

struct CompiledFile {
    /// What the game will decode: the source, or what its format bakes from it.
    engine::Bytes bytes;
    /// The files that it names.
    std::set<std::string> references;
};

using CompiledFiles = std::map<std::string, CompiledFile>;

/// Reads every source as the game would, so that none can fail there, and checks the components of its scenes
/// and templates. Throws `ContentError` with one line for each faulty file.
CompiledFiles Compile(const Files& sources, std::span<const ComponentCheck> checks = {});

}  // namespace pack
