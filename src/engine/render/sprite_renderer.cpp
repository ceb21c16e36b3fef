/*
 * Draws a sprite as a grid of nine slices, so that its border keeps its width while the middle
 * stretches. Each submission rebuilds the mesh from the current sprite and size, so a change to
 * either needs no notice, and passes it on with the object's transform.
 */
#include "engine/render/sprite_renderer.h"

#include <array>

#include "engine/core/reflection.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
    type.Base<Renderer>().Field("sprite", &SpriteRenderer::sprite).Field("size", &SpriteRenderer::m_size);
}

Vec2 SpriteRenderer::Size() const {
    return m_size.value_or(sprite ? sprite->Size() : Vec2());
}

bool SpriteRenderer::Submit(const Camera& /*camera*/, DrawList& list) {
    if (!sprite) return false;
    BuildSlices();
    DrawItem item = NewItem(Material::DefaultUnlit());
    item.state.texture = sprite->texture.get();
    item.vertices = m_triangles.vertices;
    item.indices = m_triangles.indices;
    item.toWorld = GetTransform().LocalToWorld();
    return list.Add(item);
}

// A grid of three by three, of which the slices without an area are left out.
void SpriteRenderer::BuildSlices() {
    const Vec2 size = Size();
    const Vec2 before = Vec2(sprite->border.x, sprite->border.y) / sprite->pixelsPerUnit;
    const Vec2 after = Vec2(sprite->border.z, sprite->border.w) / sprite->pixelsPerUnit;
    // Shrinks the borders where they need more room than there is. With borders of 1 and 1 on a
    // width of 1 the factor is 0.5, and they meet in the middle. The floor of 1e-6 avoids a
    // division by zero without a border.
    const Vec2 squeeze = glm::min(size / glm::max(before + after, 1e-6f), 1.f);
    const std::array<Vec2, 4> lines{Vec2(), before * squeeze, size - after * squeeze, size};
    const Rect outer = sprite->OuterUv(), inner = sprite->InnerUv();
    const std::array<Vec2, 4> uvs{outer.Min(), inner.Min(), inner.Max(), outer.Max()};

    m_triangles.Clear();
    // All 16 vertices are made, even those of omitted slices, so that i + 4 stays the vertex one
    // row up.
    for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t x = i % 4, y = i / 4;
        const Vec2 position = Vec2(lines[x].x, lines[y].y) - sprite->pivot * size;
        m_triangles.vertices.push_back({Vec3(position, 0), {uvs[x].x, uvs[y].y}});
        m_triangles.vertices.back().SetNormal(-kForward);
        if (x < 3 && y < 3 && lines[x].x != lines[x + 1].x && lines[y].y != lines[y + 1].y) {
            m_triangles.AddQuad(i, i + 4, i + 5, i + 1);
        }
    }
}

}  // namespace engine
