#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The text as a decimal integer; none when it is anything else.
std::optional<int> TryParseLevel(std::string_view text);
/// The same, but it throws `ArgumentError`.
int ParseLevel(std::string_view text);

/// A level as the back-ends get it: "3-4" and "3_4" become "304", and a text without a separator stays as it
/// is. None for more than two parts. Throws `ArgumentError` for a part that is no number.
std::optional<std::string> JoinedLevel(std::string_view text);
