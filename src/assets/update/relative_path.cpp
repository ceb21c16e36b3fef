/*
 * Judges paths by their text alone, without resolving links on the disk. One function normalises a
 * path or rejects it, one tests a spelling as it stands, and the last compares normalised paths.
 */
#include "assets/update/relative_path.h"

#include <filesystem>

#include "assets/update/partial_file.h"
#include "framework/data/file_helper.h"

std::optional<std::string> ConfinedPath(std::string_view path) {
    const bool hasDrive = path.substr(0, 2).ends_with(':');
    if (path.empty() || hasDrive || path.find('\0') != path.npos) return std::nullopt;
    const auto plain = std::filesystem::path(FileHelper::WithSlashes(path)).lexically_normal();
    // Normalising leaves ".." only at the front of a relative path, so the first part decides:
    // "a/../b" became "b", but "a/../../b" became "../b".
    if (plain.is_absolute() || *plain.begin() == "..") return std::nullopt;
    return plain.string();
}

bool IsPlainPath(std::string_view path) {
    if (path.find_first_of(std::string_view("\\\0", 2)) != path.npos) return false;
    for (size_t start = 0, end = 0; end != path.npos; start = end + 1) {
        end = path.find('/', start);
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
    }
    return true;
}

bool TakesPlaceOf(std::string_view path, std::string_view name) {
    const std::optional<std::string> plain = ConfinedPath(path);
    if (!plain) return false;
    const auto within = [&](const std::string& place) {
        // The added "/" keeps "meta.json2" apart from "meta.json", while "meta.json/x" still
        // matches.
        return *plain == place || plain->starts_with(place + '/');
    };
    return within(std::string(name)) || within(std::string(name) + PartialFile::kSuffix);
}
