#pragma once

#include <string>
#include <string_view>

/// The files under "Settings/", which their readers open through the file system.
class SettingsFile {
public:
    /// The file's full path in the search roots; empty when none holds it.
    static std::string Find(std::string_view file);
    /// `fullPath` itself, unless that lies inside the package: then it is copied to "Settings/" + `file` of
    /// the data folder, which is answered. A failed copy throws, and leaves nothing to shadow the packaged
    /// file.
    static std::string Readable(const std::string& fullPath, std::string_view file);
};
