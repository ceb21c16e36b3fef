#pragma once

#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/font.h"

namespace engine {

struct TextStyle {
    Color32 color;
    FontStyle fontStyle = FontStyle::Normal;
    /// The size that a tag asks for, or 0 for the text's own.
    float size = 0;
};

struct StyledCharacter {
    char32_t code = 0;
    TextStyle style;
};

/// Appends the characters of `text`, with <b>, <i>, <color=...> and <size=...> applied and left out. A tag
/// lasts until its closing tag or the end; anything else in angle brackets is ordinary text.
void ParseMarkup(std::string_view text, const TextStyle& base, std::vector<StyledCharacter>& characters);

}  // namespace engine
