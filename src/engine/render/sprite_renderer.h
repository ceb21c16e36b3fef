#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/vertex.h"

namespace engine {

class Sprite;

/// Shows a sprite in its object's XY plane, with the sprite's pivot at the origin.
class SpriteRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<SpriteRenderer>& type);

    /// Before the object's scale: the size that was set, else the sprite's own, else zero.
    Vec2 Size() const;
    /// Stretches the sprite, but not its border.
    void SetSize(const Vec2& size) { m_size = size; }

    Shared<Sprite> sprite;

private:
    bool Submit(const Camera& camera, DrawList& list) override;
    void BuildSlices();

    std::optional<Vec2> m_size;
    Triangles m_triangles;
};

}  // namespace engine
