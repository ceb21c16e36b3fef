/*
 * Parses hex colour text; a wrong length or digit gives no colour, and a missing alpha stays 1.
 */
#include "engine/core/color.h"

#include <charconv>

namespace engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    // Five digits choose width 2 and then fit neither 6 nor 8.
    const size_t width = text.size() > 4 ? 2 : 1;
    if (text.size() != 3 * width && text.size() != 4 * width) return std::nullopt;

    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * width < text.size(); ++i) {
        const char* first = text.data() + i * width;
        unsigned value = 0;
        if (std::from_chars(first, first + width, value, 16).ptr != first + width) return std::nullopt;
        // Thus "8" equals "88": 8 / 15 = 136 / 255.
        channels[i] = static_cast<float>(value) / (width == 1 ? 15.f : 255.f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
