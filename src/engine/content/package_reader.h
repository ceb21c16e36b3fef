#pragma once

#include <string>
#include <string_view>

#include "engine/core/bytes.h"

namespace engine {

/// Reads the files inside the application package, a zip archive. It takes full package paths, as in
/// "jar:file:///games/stockade.pkg!/assets/meta.json", and keeps the package that was named last open.
/// Any thread may call it.
class PackageReader {
public:
    /// Opens the package ahead of its first use. Throws `FileNotFoundError` or `ContentError`.
    static void Initialize(const std::string& packageFile);
    /// Lets go of the open package; the next use opens it again.
    static void Close();

    static bool IsPackagePath(std::string_view path);
    /// The full path of `name` under the "assets/" folder of `packageFile`.
    static std::string PathOf(std::string_view packageFile, std::string_view name);

    /// False also when the package cannot be read.
    static bool FileExists(std::string_view fullPath);
    static bool FolderExists(std::string_view fullPath);
    /// Throws `FileNotFoundError`, or `ContentError` when the package is damaged.
    static Bytes ReadFile(std::string_view fullPath);
};

/// Reads a file inside the package or in the file system, whichever `path` names.
Bytes ReadContentFile(const std::string& path);

}  // namespace engine
