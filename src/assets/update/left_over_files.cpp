#include "assets/update/left_over_files.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "assets/update/partial_file.h"
#include "assets/update/relative_path.h"
#include "assets/update/res_manifest.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "framework/data/path_helper.h"

namespace fs = std::filesystem;

namespace {

/// What earlier builds put after the name of a partial download's target.
constexpr std::string_view kEarlierSuffix = ".download";

using Paths = std::set<fs::path>;

/// Without the "/" at its end, so that the paths below it compare alike.
fs::path FolderPath(const std::string& folder) {
    const fs::path path = fs::path(folder).lexically_normal();
    return path.has_filename() ? path : path.parent_path();
}

/// The path from `folder`, or an empty one when it does not lie below it.
fs::path Below(const fs::path& path, const fs::path& folder) {
    fs::path relative = path.lexically_relative(folder);
    return relative.empty() || *relative.begin() == ".." ? fs::path() : relative;
}

/// The files that may be left over, by their names alone.
struct Candidates {
    Paths drafts;
    Paths downloads;
    /// In the download folder.
    Paths earlierDownloads;
};

void Collect(const fs::path& folder, const fs::path& downloads, Candidates& found) {
    std::error_code error;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        // Its type is known from the listing; a link is not followed where it is removed.
        std::error_code gone;
        if (!entry->is_regular_file(gone)) continue;
        const fs::path& path = entry->path();
        if (engine::IsScratchName(path.native())) {
            (path.native().ends_with(PartialFile::kSuffix) ? found.downloads : found.drafts).insert(path);
        } else if (path.native().ends_with(kEarlierSuffix) && !Below(path, downloads).empty()) {
            found.earlierDownloads.insert(path);
        }
    }
}

/// The manifest that the update in progress downloaded first, and the one that it compares it with.
class Manifests {
public:
    Manifests() {
        m_remote.TryParse(PathHelper::DownloadPath() + ResManifest::kFileName);
        if (!m_local.TryParse(PathHelper::DataPath() + ResManifest::kFileName))
            m_local.TryParse(PathHelper::AppContentPath() + ResManifest::kFileName);
    }

    /// Those of the files that the update has still to fetch.
    Paths ResumableDownloads(const fs::path& downloads) const {
        Paths resumable;
        for (const MetaInfo::MetaDiff& difference : ResManifest::CloudDiffWithLocal(m_remote, m_local)) {
            // The remote manifest itself is fetched anew each time.
            if (difference.state == MetaInfo::MetaDiff::kRemoved ||
                TakesPlaceOf(difference.url, ResManifest::kFileName))
                continue;
            resumable.insert(downloads / (*ConfinedPath(difference.url) + PartialFile::kSuffix));
        }
        return resumable;
    }

    /// The paths from the download folder of every file that either lists, which may lie there.
    Paths Content() const {
        Paths content;
        for (const ResManifest* manifest : {&m_remote, &m_local}) {
            for (const auto& [key, header] : manifest->AllResMd5()) content.insert(*ConfinedPath(key));
        }
        return content;
    }

private:
    ResManifest m_remote;
    ResManifest m_local;
};

}  // namespace

void RemoveLeftOverFiles() {
    const fs::path persistent = FolderPath(engine::Application::PersistentFolder());
    const fs::path data = FolderPath(PathHelper::DataPath());
    const fs::path downloads = FolderPath(PathHelper::DownloadPath());
    Candidates found;
    Collect(persistent, downloads, found);
    if (Below(data, persistent).empty()) Collect(data, downloads, found);
    for (const fs::path& path : found.drafts) engine::RemoveIfAbandoned(path);
    if (found.downloads.empty() && found.earlierDownloads.empty()) return;

    const Manifests manifests;
    const Paths resumable = manifests.ResumableDownloads(downloads);
    for (const fs::path& path : found.downloads) {
        if (!resumable.contains(path)) engine::RemoveIfAbandoned(path);
    }
    // A name that content may have is that of an earlier partial download only with its tail.
    const Paths content = manifests.Content();
    for (const fs::path& path : found.earlierDownloads) {
        if (!content.contains(Below(path, downloads)) && PartialFile::IsPartial(path))
            engine::RemoveIfAbandoned(path);
    }
}
