/*
 * Builds the triangles for a sprite, whole, sliced or partly filled, and for a bare texture. Shape
 * gathers the area, colour, uv and borders from the current fields, and PopulateMesh picks how to
 * cut them into slices or a sector. Measure uses the same borders, so the layout and the mesh
 * agree. Setters mark the layout too when the wanted size may change, and otherwise just the
 * vertices or the material.
 */
#include "engine/ui/image.h"

#include "engine/core/reflection.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image_shapes.h"
#include "engine/ui/vertex_builder.h"

namespace engine {
namespace {

constexpr Rect kWhole{0, 0, 1, 1};

/// The canvas units of one of the sprite's pixels: 1 at the usual density.
float UnitsPerPixel(const Sprite& sprite) {
    // At 200 pixels per unit this gives 0.5, so a sprite 64 pixels wide is 32 units wide.
    constexpr float kUsualPixelsPerUnit = 100;
    return kUsualPixelsPerUnit / sprite.pixelsPerUnit;
}

/// The largest part of `area` with the proportions of `size`. The pivot says where the spare room goes.
Rect FitInside(const Rect& area, const Vec2& size, const Vec2& pivot) {
    // An empty sprite has no proportions to keep, and its size would be divided by below.
    if (size.x <= 0 || size.y <= 0) return area;
    // A 50 by 50 sprite in a 200 by 100 area is scaled by min(4, 2) = 2 to 100 by 100. A pivot of
    // 0.5 puts half of the 100 spare units on the left, a pivot of 0 none.
    const Vec2 fitted = size * std::min(area.width / size.x, area.height / size.y);
    const Vec2 min = area.Min() + (area.Size() - fitted) * pivot;
    return Rect::FromMinMax(min, min + fitted);
}

}  // namespace

void Describe(EnumBuilder<ImageType>& type) {
    type.Member("Simple", ImageType::Simple)
        .Member("Sliced", ImageType::Sliced)
        .Member("Filled", ImageType::Filled);
}

void Describe(EnumBuilder<FillMethod>& type) {
    type.Member("Horizontal", FillMethod::Horizontal)
        .Member("Vertical", FillMethod::Vertical)
        .Member("Radial", FillMethod::Radial);
}

void Describe(EnumBuilder<FillOrigin>& type) {
    type.Member("Left", FillOrigin::Left)
        .Member("Bottom", FillOrigin::Bottom)
        .Member("Right", FillOrigin::Right)
        .Member("Top", FillOrigin::Top);
}

void Image::Describe(TypeBuilder<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::m_sprite)
        .Field("type", &Image::m_type)
        .Field("preserveAspect", &Image::m_preserveAspect)
        .Field("fillCenter", &Image::m_fillCenter)
        .Field("borderScale", &Image::m_borderScale)
        .Field("fillMethod", &Image::m_fillMethod)
        .Field("fillOrigin", &Image::m_fillOrigin)
        .Field("fillAmount", &Image::m_fillAmount)
        .Field("fillClockwise", &Image::m_fillClockwise);
}

void Image::SetSprite(const Shared<Sprite>& sprite) {
    if (Assign(m_sprite, sprite)) MarkAllDirty();
}

void Image::SetImageType(ImageType type) {
    // The type decides whether Measure answers the native size or the borders, so the layout has
    // to hear of it.
    if (Assign(m_type, type)) MarkAllDirty();
}

void Image::SetFill(FillMethod method, FillOrigin origin, bool clockwise) {
    m_fillMethod = method;
    m_fillOrigin = origin;
    m_fillClockwise = clockwise;
    MarkVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    if (Assign(m_fillAmount, Clamp01(amount))) MarkVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (Assign(m_preserveAspect, preserve)) MarkVerticesDirty();
}

Vec2 Image::NativeSize(const Sprite& sprite) {
    return sprite.rect.Size() * UnitsPerPixel(sprite);
}

void Image::SetNativeSize() {
    if (!m_sprite) return;
    for (int axis = 0; axis < 2; ++axis) GetRectTransform().SetSizeAlong(axis, NativeSize(*m_sprite)[axis]);
}

LayoutSizes Image::Measure(int axis) {
    if (!m_sprite) return {0, 0};
    // A sliced image asks for no more than its two borders on the axis. The border holds left,
    // bottom, right and top, so axis 0 adds elements 0 and 2: 10 and 12 make 22.
    if (m_type != ImageType::Sliced) return {0, NativeSize(*m_sprite)[axis]};
    const Vec4 border = Shape().border;
    return {0, border[axis] + border[axis + 2]};
}

void Image::PopulateMesh(VertexBuilder& vertices) {
    const ImageShape shape = Shape();
    // Leaving out the centre is for sliced images; a simple one would lose its picture.
    if (m_type != ImageType::Filled)
        return shape.AddSlices(vertices, kWhole, m_type == ImageType::Simple || m_fillCenter);
    if (m_fillMethod != FillMethod::Radial) return shape.AddSlices(vertices, FilledPart(), true);

    // The origin's value counts quarter turns on from 180 degrees, so a value of 1 starts at 270.
    // A negative sweep runs clockwise: an amount of 0.25 gives -90 degrees.
    const float start = 180 + 90 * static_cast<float>(m_fillOrigin);
    shape.AddSector(vertices, start, Clamp01(m_fillAmount) * (m_fillClockwise ? -360.f : 360.f));
}

Shared<Texture> Image::MainTexture() const {
    return m_sprite ? m_sprite->texture : nullptr;
}

ImageShape Image::Shape() const {
    ImageShape shape;
    shape.area = GetRectTransform().GetRect();
    shape.color = Color32::From(GetColor());
    // Without a sprite the shape keeps its default uv and border and shows the colour over the
    // full rectangle.
    if (!m_sprite) return shape;

    shape.uv = m_sprite->OuterUv();
    if (m_preserveAspect)
        shape.area = FitInside(shape.area, m_sprite->rect.Size(), GetRectTransform().Pivot());
    // Leaves before the borders are set, so a simple image ignores those of its sprite.
    if (m_type == ImageType::Simple) return shape;
    const Rect inner = m_sprite->InnerUv();
    // The border is in canvas units: 20 pixels at 200 pixels per unit and a scale of 2 make 20 *
    // 0.5 * 2 = 20. The uv border below stays unscaled, as it measures the texture and not the
    // canvas.
    shape.border = m_sprite->border * UnitsPerPixel(*m_sprite) * m_borderScale;
    shape.uvBorder = {inner.Min() - shape.uv.Min(), shape.uv.Max() - inner.Max()};
    return shape;
}

Rect Image::FilledPart() const {
    // Clamped here as well, because the described field refers to the member itself and not to
    // SetFillAmount.
    const float amount = Clamp01(m_fillAmount);
    // The part is in fractions of the whole. An amount of 0.25 from the right starts at 0.75 and
    // is 0.25 wide; an origin that does not fit the axis fills from the left or the bottom.
    if (m_fillMethod == FillMethod::Horizontal)
        return {m_fillOrigin == FillOrigin::Right ? 1 - amount : 0, 0, amount, 1};
    return {0, m_fillOrigin == FillOrigin::Top ? 1 - amount : 0, 1, amount};
}

void RawImage::Describe(TypeBuilder<RawImage>& type) {
    type.Base<Graphic>().Field("texture", &RawImage::m_texture).Field("uvRect", &RawImage::m_uvRect);
}

void RawImage::SetTexture(const Shared<Texture>& texture) {
    // The mesh holds uvs but no texture, so it can stay as it is.
    if (Assign(m_texture, texture)) MarkMaterialDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
    if (Assign(m_uvRect, uv)) MarkVerticesDirty();
}

void RawImage::PopulateMesh(VertexBuilder& vertices) {
    vertices.AddQuad(GetRectTransform().GetRect(), m_uvRect, Color32::From(GetColor()));
}

}  // namespace engine
