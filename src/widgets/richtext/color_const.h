#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace QEL {

/// The colours that markup can name. Names are case-sensitive.
class ColorConst {
public:
    /// Adds or replaces a name. It holds over a built-in one.
    static void Set(std::string name, const engine::Color& color);
    static std::optional<engine::Color> Get(std::string_view name);
    static engine::Color Get(std::string_view name, const engine::Color& fallback);

    /// The colour of the codes "#R", "#G", "#B", "#K" and "#Y", which differs from that of the one-letter
    /// name. White for any other letter.
    static engine::Color OfCode(char letter);
};

}  // namespace QEL
