#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

/// The document with one value changed to an extreme or to a copy of another, or with one member or element
/// added or removed. None for a text that is not JSON.
std::optional<std::string> MutateJson(std::string_view text, unsigned seed);

}  // namespace fuzz
