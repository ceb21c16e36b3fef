/*
 * Gathers the items of one view, culls them and parts them into opaque and blended ones. `Begin`
 * must come before `Add`, which tests against the frustum and measures from the eye set there.
 */
#include "engine/render/draw_list.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

Bounds LocalBounds(const DrawItem& item) {
    if (item.mesh) return item.mesh->GetBounds();
    // Needs at least one vertex, which `IsEmpty` ensures beforehand.
    Bounds bounds{item.vertices[0].position, item.vertices[0].position};
    for (const Vertex& vertex : item.vertices) bounds.Encapsulate(vertex.position);
    return bounds;
}

bool IsEmpty(const DrawItem& item) {
    return item.mesh ? item.mesh->Indices().empty() : item.indices.empty() || item.vertices.empty();
}

}  // namespace

void DrawList::Begin(const Mat4& worldToClip, const Ray& eye) {
    m_worldToClip = worldToClip;
    m_frustum = Frustum(worldToClip);
    m_eye = eye;
    m_opaque.clear();
    m_blended.clear();
}

bool DrawList::Add(const DrawItem& item) {
    if (IsEmpty(item)) return false;
    const Bounds bounds = LocalBounds(item).Transformed(item.toWorld);
    const bool visible = m_frustum.Touches(bounds);
    if (item.state.material->blend == Blend::Opaque) {
        // A caster out of view is kept for its shadow, yet `Add` still answers false.
        if (visible || item.castShadows) m_opaque.push_back({item, bounds, visible});
    } else if (visible) {
        m_blended.push_back({item, bounds, visible});
        // A distance the item brings itself wins over that of its middle.
        m_blended.back().item.distance = item.distance.value_or(DistanceTo(bounds.Center()));
    }
    return visible;
}

}  // namespace engine
