#include "assets/update/update_content.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>

#include <fmt/core.h>

#include "assets/update/byte_count.h"
#include "assets/update/relative_path.h"
#include "framework/data/file_helper.h"
#include "framework/data/md5.h"
#include "framework/data/path_helper.h"
#include "framework/data/string_helper.h"

namespace {

std::string Md5OfFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    Md5 digest;
    std::array<char, 65536> buffer;
    while (const std::streamsize count = file.read(buffer.data(), buffer.size()).gcount()) {
        digest.Add(engine::AsBytes({buffer.data(), static_cast<size_t>(count)}));
    }
    return digest.Finish();
}

}  // namespace

UpdateContent UpdateContent::GetResult(const MetaInfo::MetaDiff& metaDiff) {
    const std::optional<int64_t> size = ParseByteCount(metaDiff.size);
    if (!size)
        throw engine::ContentError(ResManifest::kFileName, metaDiff.url, "its size is no number of bytes");
    return {metaDiff.url, *size, metaDiff.hash, metaDiff.state, metaDiff.isZip};
}

bool UpdateContent::TakesManifestPlace() const {
    return TakesPlaceOf(m_url, ResManifest::kFileName);
}

std::string UpdateContent::Dir() const {
    return FileHelper::GetFilePath(m_url);
}

std::string UpdateContent::FullFilePath() const {
    return IsRemoved() ? "" : PathHelper::DownloadPath() + m_url;
}

bool UpdateContent::IsDownloaded() const {
    std::error_code missing;
    const uintmax_t size = std::filesystem::file_size(FullFilePath(), missing);
    return !missing && size == static_cast<uintmax_t>(m_fileSize) &&
           Md5OfFile(FullFilePath()) == Zol::StringHelper::ToLower(m_hash);
}

std::string UpdateCheckData::UrlOf(const UpdateContent& content) const {
    std::string url = GetMetaBasePath();
    for (const unsigned char byte : content.m_url) {
        const bool isPlain =
            std::isalnum(byte) || std::string_view("/-._~").find(byte) != std::string_view::npos;
        url += isPlain ? std::string(1, static_cast<char>(byte)) : fmt::format("%{:02X}", byte);
    }
    return url;
}

const UpdateContent* UpdateCheckData::GetUpdateContentByIndex(int index) const {
    return index >= 0 && index < Count() ? &m_updateContentList[static_cast<size_t>(index)] : nullptr;
}
