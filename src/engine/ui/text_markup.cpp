/*
 * Turns text with inline tags into a flat list of characters, each carrying its finished style.
 * `ParseMarkup` walks the text, and at each position `ConsumeTag` has `ReadTag` parse a possible
 * tag and hands it to `OpenTags`, which keeps the open tags and the current style. When any of
 * them refuses, the bracket becomes an ordinary character, so malformed markup shows as text and
 * raises no error.
 */
#include "engine/ui/text_markup.h"

#include <array>
#include <charconv>

#include "engine/core/utf8.h"

namespace engine {
namespace {

enum class TagKind { Bold, Italic, Color, Size };

struct Tag {
    TagKind kind = TagKind::Bold;
    bool closes = false;
    Color color{};
    float size = 0;
};

constexpr std::pair<std::string_view, TagKind> kTagNames[] = {
    {"b", TagKind::Bold}, {"i", TagKind::Italic}, {"color", TagKind::Color}, {"size", TagKind::Size}};

constexpr std::pair<std::string_view, std::string_view> kColorNames[] = {
    {"black", "#000"},     {"blue", "#00f"},      {"brown", "#a52a2a"}, {"cyan", "#0ff"},
    {"green", "#008000"},  {"grey", "#808080"},   {"lime", "#0f0"},     {"magenta", "#f0f"},
    {"orange", "#ffa500"}, {"purple", "#800080"}, {"red", "#f00"},      {"white", "#fff"},
    {"yellow", "#ff0"}};

/// Bounds the search for the closing bracket, so that a text full of '<' is still read in linear time.
constexpr size_t kLongestTag = 32;

// Strips one pair of quotes, then reads a number or a colour. An answer of false turns the whole
// tag into ordinary text.
bool ReadValue(std::string_view value, Tag& tag) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (tag.kind == TagKind::Size) {
        const char* end = value.data() + value.size();
        // The number must fill the whole value, so `12px` is refused. An empty or out-of-range
        // value leaves the size at 0 and fails the second test.
        return std::from_chars(value.data(), end, tag.size).ptr == end && tag.size > 0;
    }
    for (const auto& [name, hex] : kColorNames) {
        // No name starts with `#`, so a replaced value cannot match a later entry.
        if (name == value) value = hex;
    }
    const std::optional<Color> color = Color::FromHex(value);
    tag.color = color.value_or(kWhite);
    return color.has_value();
}

/// Takes what stands between the brackets.
std::optional<Tag> ReadTag(std::string_view body) {
    const bool closes = body.starts_with('/');
    if (closes) body.remove_prefix(1);
    const size_t equals = body.find('=');
    const bool hasValue = equals != std::string_view::npos;
    for (const auto& [name, kind] : kTagNames) {
        // Without an equals sign the whole body is the name. The case must match: a capital B is
        // no tag.
        if (name != body.substr(0, equals)) continue;
        Tag tag{kind, closes};
        const bool needsValue = !closes && (kind == TagKind::Color || kind == TagKind::Size);
        // Opening colour and size tags need a value; the other tags, closing ones included, must
        // have none.
        if (hasValue == needsValue && (!hasValue || ReadValue(body.substr(equals + 1), tag))) return tag;
    }
    return std::nullopt;
}

/// The tags in force, and the style that they add up to.
class OpenTags {
public:
    explicit OpenTags(const TextStyle& base) : m_base(base), m_style(base) {}

    const TextStyle& Style() const { return m_style; }

    /// Answers false for a tag that closes nothing or nests too deeply.
    bool Apply(const Tag& tag) {
        if (!(tag.closes ? Close(tag.kind) : Open(tag))) return false;
        // The style is built anew because a tag does not remember what it covered: after size 20
        // and then size 30, closing one brings back 20.
        m_style = m_base;
        for (size_t i = 0; i < m_count; ++i) AddToStyle(m_tags[i]);
        return true;
    }

private:
    bool Open(const Tag& tag) {
        // With 16 tags open, a further one is refused and stays visible as text.
        if (m_count == m_tags.size()) return false;
        m_tags[m_count++] = tag;
        return true;
    }

    bool Close(TagKind kind) {
        // Closes the innermost tag of that kind, wherever it stands, so tags may overlap: closing
        // bold leaves an italic opened after it in force.
        for (size_t i = m_count; i-- > 0;) {
            if (m_tags[i].kind != kind) continue;
            for (--m_count; i < m_count; ++i) m_tags[i] = m_tags[i + 1];
            return true;
        }
        return false;
    }

    void AddToStyle(const Tag& tag) {
        // Tags are added from the outermost inwards, so the inner size or colour wins, while bold
        // and italic combine.
        switch (tag.kind) {
            case TagKind::Bold: m_style.fontStyle = m_style.fontStyle | FontStyle::Bold; break;
            case TagKind::Italic: m_style.fontStyle = m_style.fontStyle | FontStyle::Italic; break;
            case TagKind::Size: m_style.size = tag.size; break;
            // Half-transparent red in a text of alpha 0.5 ends up with alpha 0.25.
            case TagKind::Color:
                // Coloured words fade with the rest of their text.
                m_style.color = Color32::From(tag.color.WithAlpha(tag.color.a * m_base.color.ToColor().a));
                break;
        }
    }

    TextStyle m_base;
    TextStyle m_style;
    std::array<Tag, 16> m_tags;
    size_t m_count = 0;
};

/// Applies the tag that `text` starts with and answers its length, or 0 when it starts with none.
size_t ConsumeTag(std::string_view text, OpenTags& tags) {
    if (text.front() != '<') return 0;
    // Both brackets must lie within these 32 bytes; a longer tag is ordinary text.
    const size_t end = text.substr(0, kLongestTag).find('>');
    if (end == std::string_view::npos) return 0;
    const std::optional<Tag> tag = ReadTag(text.substr(1, end - 1));
    return tag && tags.Apply(*tag) ? end + 1 : 0;
}

}  // namespace

void ParseMarkup(std::string_view text, const TextStyle& base, std::vector<StyledCharacter>& characters) {
    OpenTags tags(base);
    for (size_t offset = 0; offset < text.size();) {
        if (const size_t length = ConsumeTag(text.substr(offset), tags)) {
            offset += length;
        } else {
            // `Next` moves `offset` on by itself. The style is copied, so later tags do not alter
            // characters already added.
            characters.push_back({utf8::Next(text, offset), tags.Style()});
        }
    }
}

}  // namespace engine
