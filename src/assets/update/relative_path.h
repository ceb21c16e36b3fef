#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The plain form of a path that came from outside, with "\" read as "/" and without "." and ".." parts. None
/// when it is absolute or climbs out of the folder that it is meant for.
std::optional<std::string> ConfinedPath(std::string_view path);

/// Whether the path is in the form that names a content file: "/" between parts, none of them empty, "." or
/// "..", and no "\" or NUL. Another form could name one file by two names, or none.
bool IsPlainPath(std::string_view path);

/// Whether `path` would take the place of the file `name` or of its partial download: it is one of them, or
/// lies below one as if that were a folder.
bool TakesPlaceOf(std::string_view path, std::string_view name);
