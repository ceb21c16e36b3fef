#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/data/i18n_helper.h"

/// The answer to a lookup. An empty `FullPath` means that the name was found nowhere.
struct ResFile {
    std::string FullPath;
    std::string FileName;  ///< The last part of the name.
    bool IsAbsolutePath = false;
};

/// The program's folders, and the ordered roots under which a relative name is looked up: a patch shadows the
/// data folder, which shadows the package. Every folder ends in "/". Main thread only, but for the folders.
class PathHelper {
public:
    /// The folders of the data folder that the game keeps for itself, which no content may name or lie in.
    static constexpr const char* kDownloadFolder = "Update";
    static constexpr const char* kLogFolder = "logs";

    /// The writable data folder, with its folders for patches and for downloads.
    static std::string DataPath();
    static std::string PatchPath();
    static std::string DownloadPath();
    /// Whether the path from the data folder names one of the game's own folders or lies in one. Letter case
    /// is not told apart, as some phones' file systems do not.
    static bool IsGamesOwn(std::string_view relativePath);
    /// The read-only packaged content; on Android a path inside the package.
    static std::string AppContentPath();
    /// The folder that content is read from, as a file URL.
    static std::string GetRelativePath();
    /// Relative folders, such as "Android/" and "AssetBundles/Android/".
    static std::string PlatformName();
    static std::string AssetBundlePath();
    /// Replaces the platform folder that is used off the phones.
    static void SetEditorPlatformName(std::string name);

    /// Sets the language and builds the roots.
    static void Init(EnumI18nType type);
    /// The same, forgetting every answer too.
    static void Reload(EnumI18nType type);

    /// A root that is listed already moves.
    static void AddSearchPath(std::string_view path, bool isFront);
    /// Adds `path1` + language folder + `path2` for the current language and, behind it, for the default one.
    static void AddI18nPath(const std::string& path1, const std::string& path2, bool isFont);
    static void AddI18nPath(const std::string& path1, bool isFont) { AddI18nPath(path1, "", isFont); }
    /// Puts a patch folder, and ahead of it its languages' bundle folders, in front of every other root.
    static void AddPatchHash(const std::string& path);
    static std::vector<std::string>& GetSearchPath();
    static void PrintPath();

    /// The file under the first root that holds it. What is found is remembered until the next purge.
    static ResFile FullPathForFileName(std::string_view fileName);
    static void PurgeCachedEntries();

    static std::string GetCurLangPath();
    /// Whether the packaged content has resources of that language.
    static bool IsLangExist(EnumI18nType type);
    /// Whether the path lies in the packaged content or in the persistent folder.
    static bool IsAbsolutePath(std::string_view fullPath);
};

/// Names that the content's folders and files share.
class Utility {
public:
    static constexpr const char* AssetBundlesOutputPath = "AssetBundles";
    static constexpr const char* SUFFIX = ".ry";

    /// The platform folder without its slash.
    static std::string GetPlatformName();
};
