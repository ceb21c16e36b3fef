/*
 * Fills the job's path-keyed source map from disk, and lets a step cut one folder's range out of
 * it again.
 */
#include "pack/pack_job.h"

#include "engine/core/errors.h"
#include "engine/core/files.h"

namespace pack {

void PackJob::ReadSources(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder)) {
        throw engine::FileNotFoundError("There is no content folder " + folder.string());
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().lexically_relative(folder);
        // The second test finds a dot at the start of a later part, as in "scripts/.cache/a.as".
        const bool hidden = path.starts_with('.') || path.find("/.") != path.npos;
        if (entry.is_regular_file() && !hidden && !path.ends_with(".md")) {
            sources[path] = engine::ReadFile(entry.path());
        }
    }
}

Files PackJob::TakeSources(std::string_view folder) {
    Files taken;
    // The map is sorted, so all paths with this prefix follow one another from here.
    auto next = sources.lower_bound(std::string(folder));
    while (next != sources.end() && next->first.starts_with(folder)) taken.insert(sources.extract(next++));
    return taken;
}

}  // namespace pack
