/*
 * Reads a manifest from JSON into a version and an ordered map of file headers, and compares two
 * such maps. The three public parsing methods share one reader and differ only in how they treat a
 * missing or malformed file. Keys are checked while the map is built, so the comparisons, and
 * callers that turn keys into paths, can rely on their form. Both kinds of comparison come down to
 * one helper that walks the first manifest and looks each key up in the second.
 */
#include "assets/update/res_manifest.h"

#include "assets/update/relative_path.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/json_mapper.h"
#include "framework/data/file_helper.h"
#include "framework/data/path_helper.h"

using engine::Json;
using engine::JsonReader;

namespace {

/// Why the key names no content file, or null. A "\" would also let a key name a scratch file
/// (`engine::IsScratchName`).
const char* KeyFault(const std::string& key) {
    // Both tests are needed: the first alone would accept "a/../b", which it normalises to "b",
    // and the second alone would accept "C:/b", whose parts are all plain.
    if (!ConfinedPath(key) || !IsPlainPath(key))
        return "it is no plain path of a file inside the data folder";
    if (PathHelper::IsGamesOwn(key)) return "it names what the game keeps for itself";
    return nullptr;
}

template <class T>
T ReadMember(JsonReader& reader, const Json& object, const char* name) {
    if (!object.IsObject()) reader.Fail("it is not an object");
    const JsonReader::Place place(reader, name);
    const Json* member = object.Find(name);
    // A missing member is no failure and gives the default value: version 0, or an empty hash or
    // size.
    return member ? reader.Read<T>(*member) : T();
}

MetaInfo::Files ReadFiles(JsonReader& reader, const Json* listed) {
    const JsonReader::Place place(reader, "files");
    // Taking any other document for an empty list would remove every installed file.
    if (!listed || !listed->IsObject()) reader.Fail("it is missing or not an object");
    MetaInfo::Files files;
    for (const Json::Member& entry : listed->AsObject()) {
        const JsonReader::Place entryPlace(reader, entry.name);
        if (const char* fault = KeyFault(entry.name)) reader.Fail(fault);
        if (files.Find(entry.name)) reader.Fail("it is listed twice");
        files.Add(entry.name, {ReadMember<std::string>(reader, entry.value, "hash"),
                               ReadMember<std::string>(reader, entry.value, "size")});
    }
    return files;
}

MetaInfo::MetaDiff DiffOf(const std::string& key, int state, const MetaInfo::Header& header) {
    return {ResManifest::IsArchive(key), state, key, header.hash, header.size};
}

// The entries keep the order and the headers of `from`. With a:1, b:2 in `from` and a:1, b:3 in
// `other`, the result is b:2 when `orChanged` is set and empty otherwise. A differing size alone
// does not count.
MetaInfo::Files Missing(const ResManifest& from, const ResManifest& other, bool orChanged) {
    MetaInfo::Files missing;
    for (const auto& [key, header] : from.AllResMd5()) {
        const MetaInfo::Header* known = other.AllResMd5().Find(key);
        if (!known || (orChanged && known->hash != header.hash)) missing.Add(key, header);
    }
    return missing;
}

}  // namespace

void ResManifest::Parse(const std::string& resFullPath) {
    Read(resFullPath);
}

void ResManifest::ParseExisting(const std::string& resFullPath) {
    if (!Read(resFullPath)) throw engine::FileNotFoundError("There is no manifest " + resFullPath);
}

bool ResManifest::TryParse(const std::string& resFullPath) {
    try {
        return Read(resFullPath);
    } catch (const engine::Exception& failure) {
        engine::Console::Warning(failure.what());
        return false;
    }
}

bool ResManifest::Read(const std::string& path) {
    if (!FileHelper::IsFileExist(path)) return false;
    const bool inPackage = FileHelper::IsAndroidStreamingAssets(path);
    const engine::Bytes text = inPackage ? FileHelper::ReadFile(path) : engine::ReadFile(path);
    // For a packaged file, empty bytes mean that it could not be read, so it counts as missing. An
    // empty file on the disk goes on to the parser.
    if (inPackage && text.empty()) return false;

    const Json root = Json::Parse(engine::AsText(text), path);
    JsonReader reader(path);
    const int version = ReadMember<int>(reader, root, "version");
    // The version is held in a local until the files are read as well, so a failure in either
    // leaves both fields as they were.
    m_allResMd5 = ReadFiles(reader, root.Find("files"));
    m_appVersionCode = version;
    return true;
}

std::vector<MetaInfo::MetaDiff> ResManifest::CloudDiffWithLocal(const ResManifest& cloud,
                                                                const ResManifest& local) {
    using MetaDiff = MetaInfo::MetaDiff;
    std::vector<MetaDiff> differences;
    for (const auto& [key, header] : Diff(cloud, local)) {
        // The result of `Diff` does not tell new from changed, so the key is looked up again. With
        // a:1, b:2 in the cloud and b:3, c:4 here, a is new, b is changed, and the loop below adds
        // c as removed.
        differences.push_back(
            DiffOf(key, local.m_allResMd5.Find(key) ? MetaDiff::kChanged : MetaDiff::kNew, header));
    }
    // The arguments are swapped to find what only the local manifest has. Such an entry has
    // nothing to fetch, hence the empty hash and the size "0".
    for (const auto& [key, header] : CheckAdd(local, cloud)) {
        differences.push_back(DiffOf(key, MetaDiff::kRemoved, {"", "0"}));
    }
    return differences;
}

MetaInfo::Files ResManifest::Diff(const ResManifest& bundle, const ResManifest& writable) {
    return Missing(bundle, writable, true);
}

MetaInfo::Files ResManifest::DiffAll(const ResManifest& bundle, const ResManifest& writable) {
    return Diff(bundle, writable);
}

MetaInfo::Files ResManifest::CheckAdd(const ResManifest& bundle, const ResManifest& writable) {
    return Missing(bundle, writable, false);
}

MetaInfo::Files ResManifest::DiffAllByFile(const ResManifest& bundle, const ResManifest& writable) {
    return CheckAdd(bundle, writable);
}
