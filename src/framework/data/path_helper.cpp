/*
 * Works out the program's folders from the platform and resolves relative names against an ordered
 * list of roots. `Init` fixes the language folder and rebuilds the list; patches can then go in
 * front, and `FullPathForFileName` takes the first root that holds the file. The list, the
 * language folder and the cache of answers are static state without a lock. Changing the roots
 * does not touch the cache, so a name found earlier keeps its answer until `PurgeCachedEntries`.
 */
#include "framework/data/path_helper.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/platform/application.h"
#include "framework/core/log.h"
#include "framework/data/file_helper.h"
#include "framework/data/string_helper.h"

namespace {

using engine::Application;
using engine::Profile;

constexpr const char* kFrameworkFolder = "ryframework/";
constexpr const char* kPatchRule = "*************";

// clang-format off
constexpr std::string_view kFileTypes[] = {
    "db", "json", "xml", "csv", "txt", "plist", "ry", "png", "jpg", "bmp", "gif", "ccz", "pvr", "etc1", "webp",
    "tga", "psd", "html", "htm", "pdf", "doc", "docx", "xls", "xlsm", "xlsx", "xltx", "pptx", "js", "lua",
    "luac", "py", "mp3", "mp4", "ogg", "tar", "zip", "gz", "bz2", "rar", "7z", "meta", "template", "fbx", "ryob",
    "fnt", "ttf", "manifest", "", "bytes", "dll", "pdb", "mdb",
};
// clang-format on

std::string s_platformName = "StandaloneWindows/";
std::string s_curLangPath;
std::vector<std::string> s_searchPath;
// Holds hits only, so a missing file is looked for again and is found once it appears.
std::unordered_map<std::string, ResFile> s_fullPathCache;

bool IsListedType(std::string_view name) {
    return std::find(std::begin(kFileTypes), std::end(kFileTypes), FileHelper::GetSuffix(name)) !=
           std::end(kFileTypes);
}

std::string AsFolder(std::string path) {
    if (!path.ends_with('/')) path += '/';
    return path;
}

}  // namespace

std::string PathHelper::DataPath() {
    if (Application::IsEditor()) return AppContentPath();
    return AsFolder(Application::IsMobile() ? Application::PersistentFolder() : Application::DataFolder()) +
           kFrameworkFolder;
}

std::string PathHelper::PatchPath() {
    // In the editor the folder lies beside "Assets".
    return (Application::IsEditor() ? AsFolder(FileHelper::GetFilePath(Application::DataFolder()))
                                    : DataPath()) +
           "Patch/";
}

std::string PathHelper::DownloadPath() {
    return DataPath() + kDownloadFolder + "/";
}

bool PathHelper::IsGamesOwn(std::string_view relativePath) {
    // Without a slash, `find` gives `npos` and `substr` takes the whole path. The whole first part
    // is compared: "update/a.ry" matches "Update", "Updates/a.ry" does not.
    const std::string first = Zol::StringHelper::ToLower(relativePath.substr(0, relativePath.find('/')));
    return std::ranges::any_of(std::array{kDownloadFolder, kLogFolder},
                               [&](const char* own) { return first == Zol::StringHelper::ToLower(own); });
}

std::string PathHelper::AppContentPath() {
    return AsFolder(Application::PackagedContentFolder());
}

std::string PathHelper::GetRelativePath() {
    return Application::IsMobile() ? "file:///" + DataPath() : "file://" + AppContentPath();
}

std::string PathHelper::PlatformName() {
    switch (Application::CurrentProfile()) {
        case Profile::Phone: return "Android/";
        case Profile::IPhone: return "iOS/";
        default: return s_platformName;
    }
}

std::string PathHelper::AssetBundlePath() {
    return AsFolder(Utility::AssetBundlesOutputPath) + PlatformName();
}

void PathHelper::SetEditorPlatformName(std::string name) {
    // The name must bring its closing slash, since paths are joined by plain concatenation. Roots
    // already built keep the old folder until the next `Init`.
    s_platformName = std::move(name);
}

void PathHelper::Init(EnumI18nType type) {
    s_curLangPath = I18nHelper::GetCurLangFolder(type);
    I18nHelper::s_curLang = type;
    Log::InfoFormat("{0} {1} {2}", I18nHelper::GetCurLangFolder(EnumI18nType::kDefault), s_curLangPath,
                    AssetBundlePath());

    s_searchPath.clear();
    AddSearchPath(PatchPath(), false);
    // Each bundle folder ranks ahead of the plain folder that contains it. In the editor both
    // folders are the same, and the second round leaves the order as it was.
    for (const std::string& folder : {DataPath(), AppContentPath()}) {
        AddSearchPath(folder + AssetBundlePath(), false);
        AddSearchPath(folder, false);
    }
    PrintPath();
}

void PathHelper::Reload(EnumI18nType type) {
    // `Init` leaves the cache alone, so without this names would still resolve to files of the
    // previous language.
    PurgeCachedEntries();
    Init(type);
}

void PathHelper::AddSearchPath(std::string_view path, bool isFront) {
    const std::string root = FileHelper::WithSlashes(path);
    std::erase(s_searchPath, root);
    s_searchPath.insert(isFront ? s_searchPath.begin() : s_searchPath.end(), root);
}

void PathHelper::AddI18nPath(const std::string& path1, const std::string& path2, bool isFont) {
    const std::string current = path1 + s_curLangPath + path2;
    const std::string fallback = path1 + I18nHelper::GetCurLangFolder(EnumI18nType::kDefault) + path2;
    // Each insertion at the front lands ahead of the one before, so there the fallback goes in
    // first; at the back the current language does. Either way the current language is searched
    // first. If both are the same folder, one root remains.
    AddSearchPath(isFont ? fallback : current, isFont);
    AddSearchPath(isFont ? current : fallback, isFont);
}

void PathHelper::AddPatchHash(const std::string& path) {
    Log::Info(kPatchRule);
    // The patch goes in before its language folders, which then land ahead of it: current
    // language, default language, patch, older roots.
    AddSearchPath(path, true);
    AddI18nPath(path, AssetBundlePath(), true);
    PrintPath();
    Log::Info(kPatchRule);
}

std::vector<std::string>& PathHelper::GetSearchPath() {
    return s_searchPath;
}

void PathHelper::PrintPath() {
    for (const std::string& root : s_searchPath) Log::QO("---------FileSearchPath:  " + root);
}

ResFile PathHelper::FullPathForFileName(std::string_view fileName) {
    if (fileName.empty()) return {};
    const std::string name = FileHelper::WithSlashes(fileName);
    if (const auto cached = s_fullPathCache.find(name); cached != s_fullPathCache.end()) {
        return cached->second;
    }

    for (const std::string& root : s_searchPath) {
        // An empty root never yields a hit: a listed suffix lets the search go on to the next
        // root, any other ends it here.
        if (root.empty() && !IsListedType(name)) break;
        const std::string candidate = root + name;
        if (root.empty() || !FileHelper::IsFileExist(candidate)) continue;
        return s_fullPathCache[name] = {candidate, FileHelper::GetFileName(name), IsAbsolutePath(candidate)};
    }
    return {};
}

void PathHelper::PurgeCachedEntries() {
    s_fullPathCache.clear();
}

std::string PathHelper::GetCurLangPath() {
    return s_curLangPath;
}

bool PathHelper::IsLangExist(EnumI18nType type) {
    // Asks the package alone, not the search roots, so a language that exists only in a patch
    // answers false.
    const std::string language = Zol::StringHelper::ToLower(I18nHelper::GetCurLangFolder(type));
    return FileHelper::IsFolderExits(AppContentPath() + AssetBundlePath() + "assets/bundleediting/ext/" +
                                     language);
}

bool PathHelper::IsAbsolutePath(std::string_view fullPath) {
    return fullPath.find(Application::PackagedContentFolder()) != std::string_view::npos ||
           fullPath.find(Application::PersistentFolder()) != std::string_view::npos;
}

std::string Utility::GetPlatformName() {
    std::string name = PathHelper::PlatformName();
    std::erase(name, '/');
    return name;
}
