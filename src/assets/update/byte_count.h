#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/parse_number.h"

/// The number that `text` is, if it is nothing but decimal digits and fits.
inline std::optional<int64_t> ParseByteCount(std::string_view text) {
    return text.starts_with('-') ? std::nullopt : engine::ParseNumber<int64_t>(text);
}
