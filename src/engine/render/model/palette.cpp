/*
 * Resolves colour text by splitting it at the first star, looking the left part up among the
 * palette's names and trying it as hex after that. The right part, if there is one, scales the
 * result.
 */
#include "engine/render/model/palette.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/json_mapper.h"

namespace engine::model {
namespace {

constexpr int kVersion = 1;

float ReadBrightness(std::string_view text) {
    float brightness = 1;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, brightness);
    // Leftover text counts as a failure, so "1.2x" throws instead of reading as 1.2, and so does
    // the empty text in "red*".
    if (read.ec != std::errc() || read.ptr != end)
        throw ArgumentError(fmt::format("\"{}\" is no brightness", text));
    return brightness;
}

}  // namespace

void Palette::Describe(TypeBuilder<Palette>& type) {
    type.Field("colors", &Palette::colors);
}

Shared<Resource> Palette::Read(const ResourceSource& source) {
    auto palette = std::make_shared<Palette>();
    ReadVersionedJson(source, kVersion, *palette);
    return palette;
}

Color Palette::Resolve(std::string_view text) const {
    const size_t star = text.find('*');
    // Without a star the length is `npos`, which takes the whole text.
    const std::string name(text.substr(0, star));
    const auto named = colors.find(name);
    const std::optional<Color> color = named != colors.end() ? named->second : Color::FromHex(name);
    if (!color) throw ArgumentError(fmt::format("there is no colour \"{}\"", name));
    return star == text.npos ? *color : Brightened(*color, ReadBrightness(text.substr(star + 1)));
}

}  // namespace engine::model
