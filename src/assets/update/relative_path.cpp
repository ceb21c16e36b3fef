#include "assets/update/relative_path.h"

#include <filesystem>

#include "framework/data/file_helper.h"

std::optional<std::string> ConfinedPath(std::string_view path) {
    const bool hasDrive = path.substr(0, 2).ends_with(':');
    if (path.empty() || hasDrive || path.find('\0') != path.npos) return std::nullopt;
    const auto plain = std::filesystem::path(FileHelper::WithSlashes(path)).lexically_normal();
    if (plain.is_absolute() || *plain.begin() == "..") return std::nullopt;
    return plain.string();
}
