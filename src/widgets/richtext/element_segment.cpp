/*
 * Cuts text into the pieces between which lines may break, and keeps the segmenters by name.
 * `DefaultES` sorts characters into three classes and decides from each neighbouring pair;
 * `SegmentCharacters` breaks everywhere. Both append to `widths`, and their elements are views, so
 * the text must outlive them.
 */
#include "widgets/richtext/element_segment.h"

#include "engine/core/utf8.h"

namespace QEL {
namespace {

enum class CharacterClass { Punctuation, English, Chinese };

CharacterClass ClassOf(char32_t character) {
    constexpr std::u32string_view kPunctuation = U" \",.:;?\u201c\u201d\u3002\uff0c\uff1b";
    if (kPunctuation.find(character) != std::u32string_view::npos) return CharacterClass::Punctuation;
    // A rough split: "!" and digits count as English, and everything above 0x80 that is not
    // listed, such as "é", as Chinese.
    return character <= 0x80 ? CharacterClass::English : CharacterClass::Chinese;
}

// Nothing breaks after an English character, even before a Chinese one. "ab, c" becomes "ab,", " "
// and "c".
bool BreaksBetween(CharacterClass before, CharacterClass after) {
    return before == CharacterClass::Punctuation ||
           (before == CharacterClass::Chinese && after != CharacterClass::Punctuation);
}

}  // namespace

void DefaultES::Segment(std::string_view text, std::vector<Element>& widths,
                        const FontWidth& fontwidth) const {
    // Makes the first character open an element of its own, so `back()` below never touches one
    // that was there before the call.
    CharacterClass previous = CharacterClass::Punctuation;
    for (size_t start = 0, end = 0; end < text.size();) {
        const size_t at = end;
        const char32_t character = engine::utf8::Next(text, end);
        const CharacterClass current = ClassOf(character);
        if (BreaksBetween(previous, current)) {
            widths.emplace_back();
            start = at;
        }
        // The view is cut anew from `start` and grows by a character each time, while the width
        // adds up.
        widths.back() = {text.substr(start, end - start), widths.back().totalWidth + fontwidth(character)};
        previous = current;
    }
}

void SegmentCharacters(std::string_view text, std::vector<Element>& widths, const FontWidth& fontwidth) {
    for (size_t end = 0; end < text.size();) {
        const size_t start = end;
        const float width = fontwidth(engine::utf8::Next(text, end));
        widths.push_back({text.substr(start, end - start), width});
    }
}

void ESFactory::Add(std::string name, std::unique_ptr<ElementSegment> segment) {
    Segments()[std::move(name)] = std::move(segment);
}

const ElementSegment* ESFactory::Get(const std::string& name) {
    // `[]` would add an empty entry for an unknown name.
    const auto found = Segments().find(name);
    // The pointer holds until the name is removed or replaced.
    return found == Segments().end() ? nullptr : found->second.get();
}

std::vector<std::string> ESFactory::GetAllName() {
    std::vector<std::string> names;
    for (const auto& entry : Segments()) names.push_back(entry.first);
    return names;
}

std::map<std::string, std::shared_ptr<ElementSegment>>& ESFactory::Segments() {
    static std::map<std::string, std::shared_ptr<ElementSegment>> segments{
        {"Default", std::make_shared<DefaultES>()}};
    return segments;
}

}  // namespace QEL
