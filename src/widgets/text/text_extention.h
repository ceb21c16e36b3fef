#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {
class Text;
}

/// Colour symbols: a "#" and a letter, which colour a text up to the next symbol.
class TextExtention {
public:
    /// `origin` with colour tags in place of its symbols. `text`, which the result is meant for, is not read.
    static std::string Fix(const engine::Ref<engine::Text>& text, std::string_view origin);
    static bool IsColorSymbol(std::string_view symbol);
    /// The colour as "#rrggbb"; white for anything that is no symbol.
    static std::string GetColorSymbol(std::string_view symbol);
};
