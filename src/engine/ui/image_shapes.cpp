/*
 * Turns an `ImageShape` into vertices in one of two ways. For slices, each axis is cut into three
 * bands, the bands are clipped to the visible part, and every non-empty pairing of a row and a
 * column becomes a quad. For a sector, a fan of triangles runs from the centre of the area to
 * points on its edge.
 */
#include "engine/ui/image_shapes.h"

#include <array>

#include "engine/ui/vertex_builder.h"

namespace engine {
namespace {

/// One of the three columns or rows of a sliced picture.
struct Band {
    float from, to;
    float uvFrom, uvTo;

    // Moves the texture range along with the edges. The copy is needed because `from` and `to` are
    // overwritten before the texture ends are interpolated. A band of 10..30 with texture
    // 0.2..0.6, clipped to 0..20, becomes 10..20 with 0.2..0.4. A band wholly outside ends up with
    // `to` below `from`, which `AddSlices` skips.
    void ClipTo(float low, float high) {
        const Band whole = *this;
        from = std::max(from, low);
        to = std::min(to, high);
        uvFrom = Lerp(whole.uvFrom, whole.uvTo, InverseLerp(whole.from, whole.to, from));
        uvTo = Lerp(whole.uvFrom, whole.uvTo, InverseLerp(whole.from, whole.to, to));
    }
};

/// The factor by which the borders must shrink. One for both axes keeps round corners round.
float BorderScale(const ImageShape& shape) {
    // Starting at 1 means borders can shrink but never grow. Borders of 30 and 30 in a width of 40
    // give 40 / 60, so each is drawn 20 wide.
    float scale = 1;
    for (int axis = 0; axis < 2; ++axis) {
        const float both = shape.border[axis] + shape.border[axis + 2];
        if (both > 0) scale = std::min(scale, shape.area.Size()[axis] / both);
    }
    return scale;
}

std::array<Band, 3> Bands(const ImageShape& shape, int axis, const Rect& shown) {
    const Vec4 border = shape.border * BorderScale(shape);
    const float low = shape.area.Min()[axis], high = shape.area.Max()[axis];
    const float uvLow = shape.uv.Min()[axis], uvHigh = shape.uv.Max()[axis];
    const float edges[] = {low, low + border[axis], high - border[axis + 2], high};
    // The texture borders are not scaled, so a shrunken border still shows its whole part of the
    // sprite.
    const float uvs[] = {uvLow, uvLow + shape.uvBorder[axis], uvHigh - shape.uvBorder[axis + 2], uvHigh};

    std::array<Band, 3> bands;
    for (size_t i = 0; i < bands.size(); ++i) {
        bands[i] = {edges[i], edges[i + 1], uvs[i], uvs[i + 1]};
        bands[i].ClipTo(Lerp(low, high, shown.Min()[axis]), Lerp(low, high, shown.Max()[axis]));
    }
    return bands;
}

/// Where the ray from the centre of the unit square leaves it.
Vec2 OnUnitSquare(float degrees) {
    const Vec2 direction(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
    // Dividing by twice the larger component puts that one exactly 0.5 from the centre: 45 degrees
    // gives (1, 1), 90 degrees gives (0.5, 1).
    return 0.5f + direction / (2 * std::max(std::abs(direction.x), std::abs(direction.y)));
}

}  // namespace

void ImageShape::AddSlices(VertexBuilder& vertices, const Rect& shown, bool withCentre) const {
    const std::array<Band, 3> columns = Bands(*this, 0, shown), rows = Bands(*this, 1, shown);
    for (const Band& row : rows) {
        for (const Band& column : columns) {
            const bool isCentre = &row == &rows[1] && &column == &columns[1];
            if (row.to <= row.from || column.to <= column.from || (isCentre && !withCentre)) continue;
            vertices.AddQuad(Rect::FromMinMax({column.from, row.from}, {column.to, row.to}),
                             Rect::FromMinMax({column.uvFrom, row.uvFrom}, {column.uvTo, row.uvTo}), color);
        }
    }
}

void ImageShape::AddSector(VertexBuilder& vertices, float startDegrees, float sweepDegrees) const {
    // Steps of 45 degrees land on every corner, so each triangle's outer edge runs along one side.
    constexpr float kStep = 45;
    const auto add = [&](const Vec2& at) {
        return vertices.AddVertex(area.Min() + at * area.Size(), uv.Min() + at * uv.Size(), color);
    };
    const float extent = std::abs(sweepDegrees);
    // Rounded up so that a last, shorter step covers the remainder: a sweep of 100 degrees takes
    // three steps, ending at 45, 90 and 100.
    const int steps = static_cast<int>(std::ceil(extent / kStep));
    if (steps == 0) return;

    const uint32_t centre = add({0.5f, 0.5f});
    // Must directly follow the centre, since each triangle takes `corner - 1` as its previous edge
    // point.
    add(OnUnitSquare(startDegrees));
    for (int step = 1; step <= steps; ++step) {
        const float turned = std::min(static_cast<float>(step) * kStep, extent);
        const uint32_t corner = add(OnUnitSquare(startDegrees + std::copysign(turned, sweepDegrees)));
        vertices.AddTriangle(centre, corner - 1, corner);
    }
}

}  // namespace engine
