/*
 * Feeds fuzz input to the readers of files: JSON, data tables, manifests, partial downloads,
 * bundles, script images and preferences. Each target names in Accepts the exceptions by which its
 * reader may refuse an input; others escape and count as failures. What a reader took in is then
 * checked with Require, for instance that no path leaves its folder. Some readers want a file by
 * name, so their targets write the input to disk first and overwrite it on the next run.
 */
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "assets/loading/manifest.h"
#include "assets/update/partial_file.h"
#include "assets/update/relative_path.h"
#include "assets/update/res_manifest.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/bundle_manifest.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/little_endian.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/script/script_image.h"
#include "framework/data/data_reader.h"
#include "framework/data/file_helper.h"
#include "framework/data/i18n_config.h"
#include "framework/data/json_document.h"
#include "fuzz/targets.h"

using engine::AsText;
using engine::Bytes;
using engine::ByteView;
using engine::ContentError;

namespace fs = std::filesystem;

namespace {

// The member function is a template argument, so every instance has the same plain signature and
// fits into one array.
template <auto read>
void ReadValue(DataReader& reader) {
    (reader.*read)();
}

// The length comes from the input too, so the read may be asked for a negative or a huge one.
template <auto read>
void ReadArray(DataReader& reader) {
    (reader.*read)(reader.ReadInt32());
}

/// Fields of any kind, each after a tag that says which.
void ReadFields(DataReader& reader, int depth) {
    using R = DataReader;
    // The index is the tag: 0 reads an Int64, 3 a string, 10 an array of string arrays. A new
    // entry shifts the tags from which structs begin.
    constexpr std::array kReads{
        ReadValue<&R::ReadInt64>,      ReadValue<&R::ReadFloat>,       ReadValue<&R::ReadBool>,
        ReadValue<&R::ReadString>,     ReadArray<&R::ReadUInt32Array>, ReadArray<&R::ReadUInt64Array>,
        ReadArray<&R::ReadFloatArray>, ReadArray<&R::ReadInt32Array2>, ReadArray<&R::ReadInt64Array2>,
        ReadArray<&R::ReadBoolArray2>, ReadArray<&R::ReadStringArray2>};
    // A negative tag ends the fields of this struct.
    for (int tag = reader.ReadTag(); tag >= 0; tag = reader.ReadTag()) {
        if (tag < std::ssize(kReads)) {
            kReads[tag](reader);
        } else if (depth > 0) {
            // Tags of 11 and above open a nested struct with a reader of its own. The depth bounds
            // the recursion, whatever the input holds: from 4, a struct within four others opens
            // no more, and such a tag is passed over there.
            DataReader fields = reader.BeginStruct();
            ReadFields(fields, depth - 1);
        }
        fuzz::Require(reader.Position() <= reader.BoundPos(), "No read passes the bound");
    }
}

// Visits a value and all below it, and calls a number getter only after the test that permits it.
// Member names serve as pointers too, since they are text from the input that may well be
// malformed.
void Walk(const rapidjson::JsonValue& value) {
    rapidjson::JsonValue found;
    if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            fuzz::Accepts<rapidjson::InvalidPointerError>(
                [&] { value.TryGetValueByPointer(*member.first, found); });
            Walk(member.second);
        }
    }
    for (int i = 0; i < value.Size(); ++i) Walk(value[i]);
    if (value.IsNumber()) value.ToDouble();
    if (value.IsInt()) value.ToInt();
    if (value.IsULong()) value.ToULong();
}

// Works on the text of the path alone, without touching the disk. "a/../b" becomes "/folder/b" and
// passes; "../folder2/x" becomes "/folder2/x" and fails thanks to the slash at the end of the
// prefix. An absolute path replaces "/folder" when joined, so it fails unless it names that folder
// itself.
bool StaysInside(const std::string& path) {
    return (fs::path("/folder") / path).lexically_normal().string().starts_with("/folder/");
}

/// A script image around that body, with the checksum which no mutation would hit.
Bytes Sealed(ByteView body) {
    // This is 64-bit FNV-1a over the body alone; the product is meant to wrap. It has to match
    // what the image's parser computes, or no sealed body gets past the check.
    uint64_t checksum = 0xcbf29ce484222325;
    for (const uint8_t byte : body) checksum = (checksum ^ byte) * 0x100000001b3;
    // Twelve bytes of header: four fixed ones, then eight that hold the checksum from index 4 on.
    // The body starts at index 12.
    Bytes image{'M', 'Z', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    engine::StoreLittleEndian(&image[4], checksum);
    image.insert(image.end(), body.begin(), body.end());
    return image;
}

}  // namespace

void fuzz::JsonDocument(ByteView input) {
    // Text that this parser refuses ends the run. Text it accepts goes on to engine::Json outside
    // of Accepts, so both parsers must agree on what is JSON.
    if (!Accepts<rapidjson::DocumentParseError>([&] { Walk(rapidjson::Document::Parse(input).Root()); }))
        return;
    // What was read can be written, and read again.
    engine::Json::Parse(engine::Json::Parse(AsText(input)).ToText());
}

void fuzz::Table(ByteView input) {
    DataReader reader(Bytes(input.begin(), input.end()));
    Accepts<DataBoundError>([&] {
        // Without a valid header the same reader goes on with loose fields; with one, the input is
        // read as an I18nConfig. Only the latter may also refuse with an ArgumentError.
        if (!reader.ReadHeader()) return ReadFields(reader, 4);
        Accepts<engine::ArgumentError>([&] { I18nConfig::Deserialize(reader); });
    });
}

void fuzz::AssetManifest(ByteView input) {
    Manifest manifest;
    Accepts<ContentError>([&] { manifest.Load(AsText(input)); });
    // Runs after a refused Load as well, so the promise also covers whatever a failed load left in
    // the manifest.
    for (const std::string& asset : manifest.allAssets) {
        Require(manifest.ContainsBundle(manifest.GetBundleName(asset)), "Every asset has a bundle");
    }
    for (const std::string& bundle : manifest.allBundles) manifest.GetBundleAssets(bundle);
}

void fuzz::BundleManifest(ByteView input) {
    engine::BundleManifest manifest;
    // When Parse throws, the assignment does not happen and the manifest stays as it was
    // constructed.
    Accepts<ContentError>([&] { manifest = engine::BundleManifest::Parse(input); });
    for (const auto& [name, entry] : manifest.bundles) {
        Require(std::ranges::count(manifest.AllDependencies(name), name) == 0, "No bundle needs itself");
    }
}

void fuzz::UpdateManifest(ByteView input) {
    engine::WriteFile(ResManifest::kFileName, input);
    ResManifest manifest;
    Accepts<ContentError>([&] { manifest.Parse(ResManifest::kFileName); });
    for (const MetaInfo::MetaDiff& file : ResManifest::CloudDiffWithLocal(manifest, {})) {
        Require(StaysInside(file.url), "An update writes only inside the data folder");
    }
}

void fuzz::PartialFile(ByteView input) {
    // As the downloader writes it, in place.
    std::ofstream(std::string("file") + ::PartialFile::kSuffix, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    ::PartialFile file("file");
    // With a total of zero there is no download to go on with.
    if (file.Total() == 0) return;
    // The file is the written bytes followed by a tail of fixed length, so the two must add up to
    // the input's size. Written has to be less than the total, which leaves room for the byte
    // appended below.
    Require(file.Written() + ::PartialFile::FileTailLength == input.size() && file.Written() < file.Total(),
            "A download goes on only behind the bytes that are there");
    file.Append(Bytes(1));
}

void fuzz::Bundle(ByteView input) {
    Accepts<ContentError>([&] {
        engine::AssetBundle bundle(Bytes(input.begin(), input.end()), "bundle");
        bundle.LoadAllAssets();
        for (const std::string& name : bundle.AssetPaths()) {
            // No path means that the name was refused, which is as good as one that stays inside.
            const std::optional<std::string> path = ConfinedPath(name);
            Require(!path || StaysInside(*path), "An entry is extracted only inside its folder");
        }
    });
}

/// The bytecode is code, and as trusted as the program: only the image around it is read here.
void fuzz::ScriptImage(ByteView input) {
    // The first pass takes the input as a whole file, decoding included. The second skips the
    // decoding and adds a matching checksum, so that mutations reach the parsing behind it.
    Accepts<engine::Exception>([&] { engine::ScriptImage::Parse(FileHelper::FileDecode(input)); });
    Accepts<ContentError>([&] { engine::ScriptImage::Parse(Sealed(input)); });
}

void fuzz::Preferences(ByteView input) {
    const std::string path = engine::Application::PersistentFolder() + "/preferences.json";
    engine::WriteFile(path, input);
    engine::Preferences::Reload();
    engine::Preferences::SetInt("level", 7);
    // Removed so that nothing of this input is left for the next; it is no error if the file does
    // not exist.
    fs::remove(path + ".unreadable");
    // The second reload makes the value come from what was saved and not from what SetInt left in
    // memory.
    engine::Preferences::Reload();
    Require(engine::Preferences::GetInt("level") == 7, "Whatever the file held, what is saved is read back");
}
