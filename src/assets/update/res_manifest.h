#pragma once

#include <string>
#include <vector>

#include "framework/data/ordered_map.h"

/// The records of "meta.json".
struct MetaInfo {
    struct Header {
        /// The file's MD5 digest, in hexadecimal.
        std::string hash;
        /// Its length in bytes, in decimal.
        std::string size;

        bool operator==(const Header&) const = default;
    };

    /// By their paths from the data folder, in the manifest's order.
    using Files = OrderedMap<Header>;

    struct MetaDiff {
        static constexpr int kChanged = 0;
        static constexpr int kNew = 1;
        static constexpr int kRemoved = -1;

        bool isZip = false;
        int state = kChanged;
        /// The file's path from the data folder.
        std::string url;
        std::string hash;
        std::string size;

        bool operator==(const MetaDiff&) const = default;
    };
};

/// One copy of "meta.json", the list of the content's files: the packaged, the installed or the remote one.
class ResManifest {
public:
    static constexpr const char* kFileName = "meta.json";

    /// Whether the content file `key` is an archive, which is extracted into its folder in place of being
    /// installed.
    static bool IsArchive(std::string_view key) { return key.ends_with(".zip"); }

    /// Does nothing when the file is missing, or lies in a package that cannot be read. Throws
    /// `ContentError`, and stays as it was, for one that is malformed or has a key that is no plain path of a
    /// file inside the data folder, or that names what the game keeps for itself there.
    void Parse(const std::string& resFullPath);
    /// The same, but a file that is missing, or that the package cannot give, throws `FileNotFoundError`:
    /// where a manifest is compared, taking none for an empty one would remove every installed file.
    void ParseExisting(const std::string& resFullPath);
    /// The same as `Parse`, but a file that cannot be used counts as missing. Answers whether one was read.
    bool TryParse(const std::string& resFullPath);

    int AppVersionCode() const { return m_appVersionCode; }
    void SetAppVersionCode(int version) { m_appVersionCode = version; }
    const MetaInfo::Files& AllResMd5() const { return m_allResMd5; }

    /// What is changed or new in `cloud`, then what it no longer has. Only hashes are compared.
    static std::vector<MetaInfo::MetaDiff> CloudDiffWithLocal(const ResManifest& cloud,
                                                              const ResManifest& local);

    // The entries of `bundle` that `writable` lacks or has with another hash.
    static MetaInfo::Files Diff(const ResManifest& bundle, const ResManifest& writable);
    static MetaInfo::Files DiffAll(const ResManifest& bundle, const ResManifest& writable);
    // The entries of `bundle` that `writable` lacks.
    static MetaInfo::Files CheckAdd(const ResManifest& bundle, const ResManifest& writable);
    static MetaInfo::Files DiffAllByFile(const ResManifest& bundle, const ResManifest& writable);

private:
    bool Read(const std::string& path);

    int m_appVersionCode = 0;
    MetaInfo::Files m_allResMd5;
};
