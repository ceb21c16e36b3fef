#include "widgets/text/text_extention.h"

#include <algorithm>
#include <array>

namespace {

struct ColorSymbol {
    std::string_view symbol;
    std::string_view color;
};

constexpr size_t kSymbolLength = 2;
constexpr std::string_view kDefaultColor = "#ffffff";
constexpr std::string_view kClosingTag = "</color>";
constexpr std::array<ColorSymbol, 7> kSymbols{{{"#G", "#4eff00"},
                                               {"#Y", "#fcff00"},
                                               {"#B", "#00e4ff"},
                                               {"#W", "#ffffff"},
                                               {"#R", "#e83828"},
                                               {"#U", "#41220e"},
                                               {"#H", kDefaultColor}}};

const ColorSymbol* FindSymbol(std::string_view symbol) {
    const auto found = std::ranges::find(kSymbols, symbol, &ColorSymbol::symbol);
    return found == kSymbols.end() ? nullptr : &*found;
}

}  // namespace

std::string TextExtention::Fix(const engine::Ref<engine::Text>& /*text*/, std::string_view origin) {
    std::string result;
    bool isColorOpen = false;
    for (size_t at = 0; at < origin.size();) {
        if (const ColorSymbol* found = FindSymbol(origin.substr(at, kSymbolLength))) {
            if (isColorOpen) result += kClosingTag;
            result.append("<color=").append(found->color).append(">");
            isColorOpen = true;
            at += kSymbolLength;
        } else {
            result += origin[at++];
        }
    }
    if (isColorOpen) result += kClosingTag;
    return result;
}

bool TextExtention::IsColorSymbol(std::string_view symbol) {
    return FindSymbol(symbol) != nullptr;
}

std::string TextExtention::GetColorSymbol(std::string_view symbol) {
    const ColorSymbol* found = FindSymbol(symbol);
    return std::string(found ? found->color : kDefaultColor);
}
