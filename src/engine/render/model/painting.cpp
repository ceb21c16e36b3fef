/*
 * Turns the surface of one shape into a mesh with colours, normals and glow. The constructor of
 * `ShapePainter` settles all that concerns the whole shape: it moves the corners, measures them,
 * lays out the blots and gathers normals. `Paint` then goes face by face and gives each its own
 * vertices. One random sequence feeds the jitter, the seeds of the patches and the brightness of
 * the faces in that order, so an added draw changes all that follow it.
 */
#include "engine/render/model/painting.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/random.h"
#include "engine/render/model/palette.h"
#include "engine/render/model/shape.h"
#include "engine/render/model/surface.h"
#include "engine/render/polygon.h"

namespace engine::model {
namespace {

/// Faces that meet at less than 60 degrees are shaded as one.
constexpr float kSmoothCosine = 0.501f;

/// Smooth noise in 0..1 that changes about once for each unit.
float Noise(const Vec2& point, uint64_t seed) {
    // Blends the values at the four corners of the cell. The smoothstep flattens the slope at the
    // cell borders, so that no creases show there: a quarter of the way across, the weight is 0.25
    // * 0.25 * (3 - 0.5), about 0.16.
    const Vec2 cell = glm::floor(point), t = glm::smoothstep(0.f, 1.f, point - cell);
    const auto at = [&](float dx, float dy) {
        // Neighbouring cells must get the same bits for a corner they share, or the noise would
        // jump between them. Negative cells wrap around, which serves as well for a seed.
        const auto bits = [](float whole) { return static_cast<uint64_t>(std::lround(whole)); };
        return Random(bits(cell.x + dx) * 73856093 ^ bits(cell.y + dy) * 19349663 ^ seed * 83492791).Unit();
    };
    return Lerp(Lerp(at(0, 0), at(1, 0), t.x), Lerp(at(0, 1), at(1, 1), t.x), t.y);
}

/// Where the blots of one patch lie.
class Blots {
public:
    Blots(const Patch& patch, const Color& color, uint64_t seed, const Surface& ground)
        : m_patch(patch), m_color(color), m_seed(seed) {
        if (patch.at) return;
        std::vector<float> levels;
        for (const Vec3& corner : ground.corners) levels.push_back(Level(corner));
        std::ranges::sort(levels);
        // The level below which the wanted share of corners lies. With 9 corners and a cover of
        // 0.25 the index is 0.25 * 8 = 2, so the three lowest corners are inside. It is a share of
        // corners, not of area.
        m_edge = levels[static_cast<size_t>(Clamp01(patch.cover) * static_cast<float>(levels.size() - 1))];
    }

    /// A crisp blot colours whole faces, by their middle; a soft one colours their corners.
    Color Over(const Color& below, const Vec3& corner, const Vec3& middle) const {
        // Without softness both limits of the smoothstep below would coincide, for which it is not
        // defined.
        if (m_patch.soft <= 0) return Level(middle) <= m_edge ? m_color : below;
        // With a softness of 0.5 and an edge of 0.5, the colour fades out between the levels 0.35
        // and 0.65.
        const float blur = m_patch.soft * 0.3f;
        return Lerp(m_color, below, glm::smoothstep(m_edge - blur, m_edge + blur, Level(corner)));
    }

private:
    /// Below `m_edge` inside a blot.
    float Level(const Vec3& place) const {
        const Vec2 point = (Vec2(place.x, place.z) - m_patch.at.value_or(Vec2())) / m_patch.size;
        // Shifts the level by up to 0.125 either way, so that a placed blot is not a plain circle:
        // with the edge at 0.5 and a size of 4, its border runs 1.5 to 2.5 from its centre.
        const float ripple = (Noise(point * 2.7f, m_seed + 1) - 0.5f) * 0.25f;
        return ripple + (m_patch.at ? glm::length(point) : Noise(point, m_seed));
    }

    const Patch& m_patch;
    Color m_color;
    uint64_t m_seed;
    float m_edge = 0.5f;
};

class ShapePainter {
public:
    ShapePainter(const Shape& shape, const Palette& palette)
        : m_shape(shape), m_surface(MakeSurface(shape)), m_random(static_cast<uint64_t>(shape.seed)) {
        m_bottomColor = shape.color ? palette.Resolve(*shape.color) : kWhite;
        m_topColor = shape.topColor ? palette.Resolve(*shape.topColor) : m_bottomColor;
        // Has to come before the bounds, the blots and the normals, which are all taken from the
        // moved corners.
        Jitter();
        m_bounds = BoundsOf(m_surface.corners);
        for (const Patch& patch : shape.patches) {
            m_blots.emplace_back(patch, palette.Resolve(patch.color), m_random.Next(), m_surface);
        }
        if (shape.smoothShading) CollectNormals();
    }

    MeshData Paint() {
        for (const Surface::Face& face : m_surface.faces) PaintFace(face);
        m_data.glows.assign(m_data.vertices.size(), m_shape.glow.value_or(0));
        // Hands the lists over and leaves the painter without them, so `Paint` serves for one
        // call.
        return std::move(m_data);
    }

private:
    void Jitter() {
        if (m_shape.jitter == 0) return;
        // A flat shape is moved only sideways, so that it stays flat. Faces refer to shared
        // corners, so moving each corner once opens no gaps.
        const bool flat = BoundsOf(m_surface.corners).Size().y == 0;
        for (Vec3& corner : m_surface.corners)
            corner += m_random.InsideUnitSphere() * Vec3(1, !flat, 1) * m_shape.jitter;
    }

    void CollectNormals() {
        m_normalsAround.resize(m_surface.corners.size());
        for (const Surface::Face& face : m_surface.faces) {
            // Of unit length, so that each face counts the same at a corner, however large it is.
            const Vec3 normal = UnitNormal(AreaNormal(m_surface.CornersOf(face)));
            for (const uint32_t corner : face) m_normalsAround[corner].push_back(normal);
        }
    }

    void PaintFace(const Surface::Face& face) {
        const std::vector<Vec3> corners = m_surface.CornersOf(face);
        const Vec3 normal = UnitNormal(AreaNormal(corners));
        const Vec3 middle = BoundsOf(corners).Center();
        const float brightness = 1 + m_shape.variation.value_or(0) * m_random.Range(-1.f, 1.f);

        // Faces share no vertices, since the same corner can have another normal and brightness in
        // each. `Triangulate` counts from the face's first corner, hence the offset.
        const auto first = static_cast<uint32_t>(m_data.vertices.size());
        for (const uint32_t corner : face) {
            const Vec3& place = m_surface.corners[corner];
            m_data.vertices.push_back(place);
            m_data.normals.push_back(m_shape.smoothShading ? SmoothNormal(corner, normal) : normal);
            m_data.colors.push_back(Color32::From(Brightened(ColorAt(place, middle), brightness)));
        }
        for (const uint32_t index : Triangulate(corners)) m_data.indices.push_back(first + index);
    }

    Vec3 SmoothNormal(uint32_t corner, const Vec3& faceNormal) const {
        Vec3 sum;
        for (const Vec3& other : m_normalsAround[corner]) {
            // The face's own normal is among these and passes with a product of 1, so the sum
            // cannot vanish. Faces 45 degrees apart, at 0.71, blend; the sides of a box, at 0,
            // keep a sharp edge.
            if (glm::dot(other, faceNormal) > kSmoothCosine) sum += other;
        }
        return UnitNormal(sum);
    }

    Color ColorAt(const Vec3& place, const Vec3& middle) const {
        Color color = Lerp(m_bottomColor, m_topColor, InverseLerp(m_bounds.min.y, m_bounds.max.y, place.y));
        // Each patch is laid over the result of those before it, so the last in the list ends up
        // on top.
        for (const Blots& blots : m_blots) color = blots.Over(color, place, middle);
        return color;
    }

    const Shape& m_shape;
    Surface m_surface;
    Random m_random;
    Color m_bottomColor;
    Color m_topColor;
    Bounds m_bounds;
    std::vector<Blots> m_blots;
    std::vector<std::vector<Vec3>> m_normalsAround;  ///< For each corner, of the faces that meet there.
    MeshData m_data;
};

}  // namespace

MeshData PaintShape(const Shape& shape, const Palette& palette) {
    return ShapePainter(shape, palette).Paint();
}

}  // namespace engine::model
