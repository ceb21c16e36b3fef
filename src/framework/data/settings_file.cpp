#include "framework/data/settings_file.h"

#include <fmt/core.h>

#include "framework/data/file_helper.h"
#include "framework/data/path_helper.h"

std::string SettingsFile::Find(std::string_view file) {
    return PathHelper::FullPathForFileName(fmt::format("Settings/{}", file)).FullPath;
}

std::string SettingsFile::Readable(const std::string& fullPath, std::string_view file) {
    if (!FileHelper::IsAndroidStreamingAssets(fullPath)) return fullPath;
    std::string copy = fmt::format("{0}Settings/{1}", PathHelper::DataPath(), file);
    FileHelper::CreateNewFolder(FileHelper::GetFilePath(copy));
    FileHelper::CopyFile(fullPath, copy);
    return copy;
}
