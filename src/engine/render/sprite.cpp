/*
 * Loads sprites from SVG, PNG or JSON files and works out their texture coordinates. `Read` picks
 * the loader by the path's suffix and checks the measures of the result before handing it out.
 * Baking an SVG appends its pixels to the drawing's text, and a later read takes those instead of
 * drawing again; the sprite's settings come from the text's attributes in either case.
 */
#include "engine/render/sprite.h"

#include "engine/core/json_mapper.h"
#include "engine/render/bitmap.h"
#include "engine/render/svg_root.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int kVersion = 1;

/// One number serves for all components.
template <glm::length_t N>
void ReadVector(const SvgRoot& root, std::string_view name, glm::vec<N, float>& vector) {
    const std::vector<float> numbers = root.Numbers(name);
    // A missing attribute leaves the default that the caller's vector already holds.
    if (numbers.empty()) return;
    if (numbers.size() != 1 && numbers.size() != N)
        throw ArgumentError("wrong count of numbers in " + std::string(name));
    // With a single number the remainder is 0 for each component, so all get that one; with N of
    // them it is `i` itself.
    for (glm::length_t i = 0; i < N; ++i) vector[i] = numbers[i % numbers.size()];
}

/// The text of an SVG file. In a baked one, a zero byte and its pixels follow.
std::string_view DrawingOf(ByteView file) {
    return AsText(file).substr(0, AsText(file).find('\0'));
}

float ScaleOf(const SvgRoot& root) {
    return root.Number("data-scale", 1);
}

PixelRuns PixelsOfSvg(ByteView file) {
    const std::string_view drawing = DrawingOf(file);
    // A text shorter than the file means that a zero byte was found. After a text of 300 bytes,
    // the pixels start at 301, past that byte.
    if (drawing.size() < file.size()) return PixelRuns(file.subspan(drawing.size() + 1));
    return PixelRuns(Bitmap::FromSvg(file, ScaleOf(SvgRoot(drawing))));
}

Sprite ReadSvg(ByteView file) {
    const SvgRoot root(DrawingOf(file));
    const float scale = ScaleOf(root);
    Sprite sprite(std::make_shared<Texture>(PixelsOfSvg(file)));
    sprite.texture->SetRepeats(root.Number("data-repeat", 0) != 0);
    ReadVector(root, "data-pivot", sprite.pivot);
    ReadVector(root, "data-border", sprite.border);
    // Border and pixels per unit are written for the unscaled drawing, while the texture has
    // `scale` times the pixels. A drawing 64 wide at scale 2 becomes 128 pixels at 200 per unit,
    // still 0.64 units. The pivot is a fraction and needs no scaling.
    sprite.border *= scale;
    sprite.pixelsPerUnit = root.Number("data-pixels-per-unit", sprite.pixelsPerUnit) * scale;
    return sprite;
}

Sprite ReadCutOut(const ResourceSource& source) {
    Sprite sprite;
    ReadVersionedJson(source, kVersion, sprite);
    if (!sprite.texture) throw ContentError(source.path, "texture", "a sprite needs one");
    // A file that gives no rectangle, or an empty one at the origin, means the whole texture.
    if (sprite.rect == Rect()) sprite.rect = Rect::FromMinMax({}, sprite.texture->Size());
    return sprite;
}

Sprite ReadBySuffix(const ResourceSource& source) {
    if (source.path.ends_with(".svg")) return ReadSvg(source.bytes);
    if (source.path.ends_with(".png"))
        return Sprite(std::make_shared<Texture>(Bitmap::FromPng(source.bytes)));
    return ReadCutOut(source);
}

void CheckMeasures(const Sprite& sprite) {
    const Vec4& border = sprite.border;
    // Both tests negate the condition that must hold, so that a NaN, which fails any comparison,
    // is refused too.
    if (!(sprite.pixelsPerUnit > 0)) throw ArgumentError("the pixels per unit must be above 0");
    if (!(std::min({border.x, border.y, border.z, border.w}) >= 0 &&
          border.x + border.z <= sprite.rect.width && border.y + border.w <= sprite.rect.height)) {
        // Opposite borders may meet but not overlap: 30 at the left and 40 at the right need a
        // width of at least 70.
        throw ArgumentError("the border does not fit the sprite");
    }
}

Rect ToUv(const Sprite& sprite, const Vec2& min, const Vec2& max) {
    if (!sprite.texture) return {0, 0, 1, 1};
    return Rect::FromMinMax(min / sprite.texture->Size(), max / sprite.texture->Size());
}

}  // namespace

void Sprite::Describe(TypeBuilder<Sprite>& type) {
    type.Field("texture", &Sprite::texture)
        .Field("rect", &Sprite::rect)
        .Field("pivot", &Sprite::pivot)
        .Field("border", &Sprite::border)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

Sprite::Sprite(Shared<Texture> whole) : texture(std::move(whole)) {
    // Without a texture the rectangle stays at its default.
    if (texture) rect = Rect::FromMinMax({}, texture->Size());
}

Shared<Resource> Sprite::Read(const ResourceSource& source) {
    auto sprite = std::make_shared<Sprite>(ReadBySuffix(source));
    CheckMeasures(*sprite);
    return sprite;
}

Bytes Sprite::BakeSvg(const ResourceSource& source) {
    // The cut at the zero byte keeps the pixels of an already baked source out of the text part.
    Bytes baked = ToBytes(DrawingOf(source.bytes));
    baked.push_back(0);
    PixelsOfSvg(source.bytes).AppendTo(baked);
    return baked;
}

Shared<Resource> Sprite::FindPart(std::string_view name) const {
    return name == "texture" ? texture : nullptr;
}

Rect Sprite::OuterUv() const {
    return ToUv(*this, rect.Min(), rect.Max());
}

Rect Sprite::InnerUv() const {
    // For a rectangle of 100 by 50 at the origin of a 200 by 100 texture, a border of 10 all round
    // leaves (10, 10) to (90, 40), so (0.05, 0.1) to (0.45, 0.4).
    return ToUv(*this, rect.Min() + Vec2(border.x, border.y), rect.Max() - Vec2(border.z, border.w));
}

}  // namespace engine
