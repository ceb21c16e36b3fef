#pragma once

#include <filesystem>

#include "pack/pack_job.h"

namespace pack {

/// The content as the game reads it.
struct PackedContent {
    /// All that an update can replace, "meta.json" included, by its path from "assets/".
    Files files;
    engine::Bytes builtIn;
    int version = 0;
};

/// Checks and bundles the job's sources. The resource formats must be registered. Throws `ContentError`.
PackedContent Pack(PackJob job);

/// The text of a "meta.json" that lists `files`.
engine::Bytes ContentManifestOf(const Files& files, int version);

/// Writes "stockade.pkg" and the folder "update" into `folder`.
void Write(const PackedContent& content, const std::filesystem::path& folder);

}  // namespace pack
