#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/update/res_manifest.h"
#include "framework/core/error.h"

/// One file of an update.
class UpdateContent {
public:
    /// Throws `ContentError` for a size that is no number.
    static UpdateContent GetResult(const MetaInfo::MetaDiff& metaDiff);

    bool IsRemoved() const { return m_state == MetaInfo::MetaDiff::kRemoved; }
    /// Whether it would take the place of the installed manifest, which only the remote manifest takes.
    bool TakesManifestPlace() const;
    /// The key before its last "/".
    std::string Dir() const;
    /// Where it is downloaded to; empty for a file that is removed.
    std::string FullFilePath() const;
    /// Whether that file is there, with the size and the hash of the manifest.
    bool IsDownloaded() const;

    /// The key: the path from the data folder, and from the manifest's URL.
    std::string m_url;
    int64_t m_fileSize = 0;
    std::string m_hash;
    int m_state = MetaInfo::MetaDiff::kChanged;
    bool m_isZip = false;
};

/// Where an update comes from, and its files in the order in which they are handled.
class UpdateCheckData {
public:
    explicit UpdateCheckData(std::string url = {}) : m_updateUrl(std::move(url)) {}

    /// That of the remote "meta.json".
    const std::string& GetUpdateUrl() const { return m_updateUrl; }
    /// The same up to and including its last "/".
    std::string GetMetaBasePath() const { return m_updateUrl.substr(0, m_updateUrl.rfind('/') + 1); }
    std::string UrlOf(const UpdateContent& content) const;

    std::vector<UpdateContent>& GetUpdateContentList() { return m_updateContentList; }
    int Count() const { return static_cast<int>(m_updateContentList.size()); }
    /// Null beyond the list.
    const UpdateContent* GetUpdateContentByIndex(int index) const;
    bool IsLast(int index) const { return index >= Count() - 1; }

private:
    std::string m_updateUrl;
    std::vector<UpdateContent> m_updateContentList;
};

/// What "metaDownloadFinish" carries: the update's size as a text such as "2.00M", or an error.
struct UpdateDataEntity {
    std::string data;
    std::optional<Error> error;
};
