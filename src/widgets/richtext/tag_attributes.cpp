/*
 * Splits the text of a tag into pairs of name and value and converts a value only when a getter
 * asks for it. Add appends the pairs, and the getters search them through Find. Release has to run
 * between two tags, or the attributes of the first would still answer for the second.
 */
#include "widgets/richtext/tag_attributes.h"

#include <algorithm>
#include <cctype>

#include "engine/core/console.h"
#include "widgets/richtext/markup_readers.h"

namespace QEL {
namespace {

// Only the first argument is lowered, so the second must be lower case already. The characters are
// taken as unsigned because std::tolower is undefined for negative values.
bool Spells(std::string_view text, std::string_view lowerCaseWord) {
    return std::ranges::equal(text, lowerCaseWord,
                              [](unsigned char a, unsigned char b) { return std::tolower(a) == b; });
}

}  // namespace

void TagAttributes::Add(std::string_view text) {
    while (!text.empty()) {
        const size_t nameEnd = text.find_first_of("= ");
        // A last word without "=" is dropped silently: "n=star w" keeps n and loses w.
        if (nameEnd == std::string_view::npos) return;
        if (text[nameEnd] == ' ') return engine::Console::Error("error param!");
        const size_t valueEnd = std::min(text.find(' ', nameEnd), text.size());
        // In "n=star w=20" nameEnd is 1 and valueEnd is 6, which gives "n" and the four characters
        // "star". A value may be empty or contain "=" itself.
        d_attrs.emplace_back(text.substr(0, nameEnd), text.substr(nameEnd + 1, valueEnd - nameEnd - 1));
        // After the last value, valueEnd + 1 lies past the end, and removing more than the size is
        // undefined.
        text.remove_prefix(std::min(valueEnd + 1, text.size()));
    }
}

std::string_view TagAttributes::getValueAsString(std::string_view name, std::string_view fallback) const {
    return Find(name).value_or(fallback);
}

int TagAttributes::getValueAsInteger(std::string_view name, int fallback) const {
    const std::optional<std::string_view> value = Find(name);
    return value ? Tools::stringToInt(*value, fallback) : fallback;
}

float TagAttributes::getValueAsFloat(std::string_view name, float fallback) const {
    const std::optional<std::string_view> value = Find(name);
    return value ? Tools::stringToFloat(*value, fallback) : fallback;
}

bool TagAttributes::getValueAsBool(std::string_view name, bool fallback) const {
    const std::string_view value = getValueAsString(name);
    if (Spells(value, "true")) return true;
    // A missing attribute arrives as empty text, matches neither word and comes back from the
    // integer getter as the fallback, 1 or 0.
    return !Spells(value, "false") && getValueAsInteger(name, fallback ? 1 : 0) != 0;
}

engine::Color TagAttributes::getValueAsColor(std::string_view name, const engine::Color& fallback) const {
    const std::optional<std::string_view> value = Find(name);
    return value ? Tools::ParseColor(*value, 0, engine::kWhite) : fallback;
}

std::optional<std::string_view> TagAttributes::Find(std::string_view name) const {
    const auto found = std::find_if(d_attrs.rbegin(), d_attrs.rend(),
                                    [&](const auto& entry) { return entry.first == name; });
    return found == d_attrs.rend() ? std::nullopt : std::optional(found->second);
}

}  // namespace QEL
