/*
 * Turns a row of points into a band of quads that faces the camera, and adds it to a draw list.
 * `Submit` takes the points from the derived class, drops the unusable ones, builds the triangles
 * and hands over the item. The band is rebuilt at each submission because its sideways direction
 * depends on the eye. The point and triangle buffers are members, so their memory is reused.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace engine {

void Describe(EnumBuilder<LineTextureMode>& type) {
    type.Member("Stretch", LineTextureMode::Stretch).Member("Tile", LineTextureMode::Tile);
}

void BandRenderer::Describe(TypeBuilder<BandRenderer>& type) {
    type.Base<Renderer>()
        .Field("startWidth", &BandRenderer::startWidth)
        .Field("endWidth", &BandRenderer::endWidth)
        .Field("startColor", &BandRenderer::startColor)
        .Field("endColor", &BandRenderer::endColor)
        .Field("textureMode", &BandRenderer::textureMode);
}

bool BandRenderer::Submit(const Camera& camera, DrawList& list) {
    m_points.clear();
    CollectPoints(m_points);
    // One infinite or undefined coordinate would spoil the total length, and with it every share
    // along the band.
    std::erase_if(m_points, [](const Vec3& point) { return !std::isfinite(SqrLength(point)); });
    const auto coincide = [](const Vec3& a, const Vec3& b) { return ApproxEqual(a, b); };
    // Neighbours in one place have no direction between them. This follows the filter above, as
    // removing a bad point can bring two equal ones together.
    m_points.erase(std::unique(m_points.begin(), m_points.end(), coincide), m_points.end());
    // At least two distinct points are needed, which also keeps `BuildBand` from dividing by a
    // length of 0.
    if (m_points.size() < 2) return false;

    BuildBand(camera, list.Eye());
    DrawItem item = NewItem(Material::DefaultUnlit());
    item.vertices = m_triangles.vertices;
    item.indices = m_triangles.indices;
    return list.Add(item);
}

void BandRenderer::BuildBand(const Camera& camera, const Ray& eye) {
    const auto last = static_cast<uint32_t>(m_points.size() - 1);
    float length = 0;
    // The whole length has to be known before the first vertex, since width, colour and stretched
    // texture go by the share of it.
    for (uint32_t i = 0; i < last; ++i) length += glm::distance(m_points[i], m_points[i + 1]);

    m_triangles.Clear();
    float along = 0;
    for (uint32_t i = 0; i <= last; ++i) {
        // At either end the point stands in for its missing neighbour, so `along` starts at 0.
        const Vec3 &point = m_points[i], &previous = m_points[i > 0 ? i - 1 : 0],
                   &next = m_points[std::min(i + 1, last)];
        along += glm::distance(previous, point);
        const float share = along / length;
        // Adding unit directions gives the heading halfway round a bend, whatever the lengths of
        // its two segments. Both quads then share the same edge there.
        const Vec3 heading = Normalized(point - previous) + Normalized(next - point);
        // An orthographic camera sees every point along the same direction; otherwise the line of
        // sight runs from the eye to the point.
        const Vec3 sight = camera.orthographic ? eye.direction : point - eye.origin;
        // The cross product is at right angles to both sight and heading, which turns the band to
        // the viewer. Half the width goes to each side.
        const Vec3 aside = Normalized(glm::cross(sight, heading)) * Lerp(startWidth, endWidth, share) / 2.f;
        // For points at 0, 1 and 4 along a line, the middle one gets u = 1 when tiled and 1 / 4 =
        // 0.25 when stretched.
        const float u = textureMode == LineTextureMode::Tile ? along : share;
        const Color32 color = Color32::From(Lerp(startColor, endColor, share));
        m_triangles.vertices.push_back({point - aside, {u, 0}, color});
        m_triangles.vertices.push_back({point + aside, {u, 1}, color});
        // Point i owns vertices 2i and 2i + 1, so the first quad runs round 0, 1, 3, 2. Its last
        // two vertices are added on the next turn, which is why the last point adds no quad.
        if (i < last) m_triangles.AddQuad(2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2);
    }
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
    type.Base<BandRenderer>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

void LineRenderer::CollectPoints(std::vector<Vec3>& points) const {
    for (const Vec3& position : positions) {
        // Only the points go through the transform. The widths are applied later in world units,
        // so scaling the object does not thicken the band.
        points.push_back(useWorldSpace ? position : GetTransform().TransformPoint(position));
    }
}

}  // namespace engine
