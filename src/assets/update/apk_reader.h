#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/zip_reader.h"
#include "framework/core/error.h"

/// Copies files out of the application package's "assets/" folder. A name is relative to that folder, or
/// begins with the packaged content's path. A relative destination lies in the persistent folder. A file that
/// is damaged or cannot be written throws, and leaves the destination as it was. Main thread only.
class ApkReader {
public:
    using OnCopyProgress = std::function<void(int curCount, int totalCount)>;
    using OnCopyFinish = std::function<void(const std::optional<Error>& error)>;

    static ApkReader& Instance();

    /// Opens the package `dataPath`, and keeps it open.
    void Setup(std::string streamingAssetsPath, std::string dataPath, std::string persistentDataPath);

    // These answer nothing, and tell the console, when there is no such entry.
    const engine::ZipEntry* GetEntry(std::string_view pathOrName) const;
    std::optional<engine::ZipStream> GetInputStream(std::string_view pathOrName);
    std::optional<engine::Bytes> ReadAll(std::string_view pathOrName);

    /// False when there is no such file.
    bool CopyFile(std::string_view srcName, const std::string& dest);
    /// Copies what lies below a folder, each under its name from "assets/". False when there is no such
    /// folder.
    bool CopyDirectory(std::string subPath, const std::string& dest);
    /// Copies each file to the same name under `dataPath`, on a pool thread, but extracts an archive into its
    /// folder there, as an update does. One that the package lacks is passed over; the first that fails ends
    /// the copy. The callbacks run on the main thread.
    void AsynCopyFiles(std::vector<std::string> files, std::string dataPath, OnCopyProgress copyProgress,
                       OnCopyFinish copyFinish) const;

private:
    class AysnCopyTask;
    class ApkCopyEvent;

    std::string m_streamingAssetsPath;
    std::string m_dataPath;
    std::string m_persistentDataPath;
    std::optional<engine::ZipReader> m_zipFile;
};
