#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The plain form of a path that came from outside, with "\" read as "/" and without "." and ".." parts. None
/// when it is absolute or climbs out of the folder that it is meant for.
std::optional<std::string> ConfinedPath(std::string_view path);

/// Whether `path` would take the place of the file `name` or of its partial download: it is one of them, or
/// lies below one as if that were a folder.
bool TakesPlaceOf(std::string_view path, std::string_view name);
