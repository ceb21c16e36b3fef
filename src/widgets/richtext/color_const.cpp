/*
 * Keeps one table of colours by name for the whole program, and apart from it a fixed set for
 * one-letter codes. `Set` writes to the table and both forms of `Get` read it. `OfCode` does not
 * look there, so setting the name "R" leaves the code "#R" as it was.
 */
#include "widgets/richtext/color_const.h"

#include <map>

namespace QEL {
namespace {

using engine::Color;

// Red is the third byte from the bottom, green the second and blue the lowest: 0xffa500 gives 255,
// 165 and 0. Higher bits are dropped.
constexpr Color Rgb(uint32_t bits) {
    return engine::Color32{static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                           static_cast<uint8_t>(bits)}
        .ToColor();
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kYellow{1, 0.9215686f, 0.01568628f, 1};

// Built on the first call, so a `Set` that runs while other statics are still being made finds the
// built-in names in place and can replace them. `std::less<>` allows a search by `string_view`
// without making a string.
std::map<std::string, Color, std::less<>>& Names() {
    static std::map<std::string, Color, std::less<>> names{
        {"aqua", Rgb(0x00ffff)},
        {"brown", Rgb(0xa52a2a)},
        {"darkblue", Rgb(0x0000a0)},
        {"fuchsia", Rgb(0xff00ff)},
        {"lightblue", Rgb(0xadd8e6)},
        {"lime", Rgb(0x00ff00)},
        {"maroon", Rgb(0x800000)},
        {"navy", Rgb(0x000080)},
        {"olive", Rgb(0x808000)},
        {"orange", Rgb(0xffa500)},
        {"purple", Rgb(0x800080)},
        {"silver", Rgb(0xc0c0c0)},
        {"teal", Rgb(0x008080)},
        {"green", kGreen},
        {"yellow", kYellow},
        {"red", kRed},
        {"cyan", Rgb(0x00ffff)},
        {"black", engine::kBlack},
        {"magenta", Rgb(0xff00ff)},
        {"blue", kBlue},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"white", engine::kWhite},
        {"R", Rgb(0xff3d38)},
        {"G", Rgb(0xb6f272)},
        {"B", Rgb(0x00e4ff)},
        {"K", Rgb(0x000000)},
        {"Y", Rgb(0xfaff69)},
        {"W", Rgb(0xd6e2e5)},
        {"U", Rgb(0xd6e2e5)},
        {"H", Rgb(0xc2c2c2)},
        {"P", Rgb(0xa551ab)},
    };
    return names;
}

}  // namespace

void ColorConst::Set(std::string name, const Color& color) {
    Names()[std::move(name)] = color;
}

// Hands out a copy, which a later `Set` does not change.
std::optional<Color> ColorConst::Get(std::string_view name) {
    const auto found = Names().find(name);
    return found == Names().end() ? std::nullopt : std::optional(found->second);
}

Color ColorConst::Get(std::string_view name, const Color& fallback) {
    return Get(name).value_or(fallback);
}

Color ColorConst::OfCode(char letter) {
    switch (letter) {
        case 'R': return kRed;
        case 'G': return kGreen;
        case 'B': return kBlue;
        case 'K': return engine::kBlack;
        case 'Y': return kYellow;
        // 'W' and 'P', which `HyConfig` passes on too, end here.
        default: return engine::kWhite;
    }
}

}  // namespace QEL
