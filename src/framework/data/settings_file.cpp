#include "framework/data/settings_file.h"

#include <fmt/core.h>

#include "framework/data/file_helper.h"
#include "framework/data/path_helper.h"

namespace {

std::string CopyPath(std::string_view file) {
    return fmt::format("{0}Settings/{1}", PathHelper::DataPath(), file);
}

}  // namespace

std::string SettingsFile::Find(std::string_view file) {
    const std::string found = PathHelper::FullPathForFileName(fmt::format("Settings/{}", file)).FullPath;
    const std::string copy = CopyPath(file);
    // The answer may be older than the copy, and copying again would undo an update that has replaced that.
    return FileHelper::IsAndroidStreamingAssets(found) && FileHelper::IsFileExist(copy) ? copy : found;
}

std::string SettingsFile::Readable(const std::string& fullPath, std::string_view file) {
    if (!FileHelper::IsAndroidStreamingAssets(fullPath)) return fullPath;
    std::string copy = CopyPath(file);
    FileHelper::CreateNewFolder(FileHelper::GetFilePath(copy));
    FileHelper::CopyFile(fullPath, copy);
    return copy;
}
