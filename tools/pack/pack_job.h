#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bytes.h"

namespace engine {
class Component;
}

namespace pack {

/// By their paths, with "/" between the parts.
using Files = std::map<std::string, engine::Bytes>;

/// Runs on each component of every scene and template once its file is read, and throws to refuse the file:
/// for rules that the game itself does not enforce, so that content which it has already stays playable.
using ComponentCheck = std::function<void(const engine::Component&)>;

/// The content on its way into a package. Steps take the sources that they know out of it and put in what
/// they make of them; `Pack` bundles the rest.
struct PackJob {
    /// Adds every file below `folder`, but hidden ones and "*.md".
    void ReadSources(const std::filesystem::path& folder);
    /// Takes the sources below a folder, such as "scripts/", out of the job. They keep their paths.
    Files TakeSources(std::string_view folder);

    /// By their paths from the content folder.
    Files sources;
    /// What goes into the package as it is, by its path from "assets/".
    Files looseFiles;
    /// None derives it from the content, so that other content has another version.
    std::optional<int> version = 1;
    std::string platform = "Android";
    std::vector<ComponentCheck> checks;
};

}  // namespace pack
