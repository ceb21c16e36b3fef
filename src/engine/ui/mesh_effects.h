#pragma once

#include <span>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class VertexBuilder;

/// Changes the triangles of the graphic on its object. Several apply in the order of the components.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(VertexBuilder& vertices) const = 0;

protected:
    void WhenEnabled() override { MarkGraphicDirty(); }
    void WhenDisabled() override { MarkGraphicDirty(); }
    void MarkGraphicDirty() const;
};

/// Draws a shifted copy in one colour beneath the graphic. It fades with the graphic.
class Shadow : public MeshEffect {
public:
    static void Describe(TypeBuilder<Shadow>& type);

    const Color& EffectColor() const { return m_effectColor; }
    void SetEffectColor(const Color& color);
    const Vec2& EffectDistance() const { return m_effectDistance; }
    void SetEffectDistance(const Vec2& distance);

    void ModifyMesh(VertexBuilder& vertices) const override;

protected:
    void AddCopiesBeneath(VertexBuilder& vertices, std::span<const Vec2> offsets) const;

private:
    Color m_effectColor{0, 0, 0, 0.5f};
    Vec2 m_effectDistance{1, -1};
};

/// Draws such copies all round the graphic, on an ellipse with the effect's distance as its radii.
class Outline final : public Shadow {
public:
    void ModifyMesh(VertexBuilder& vertices) const override;
};

}  // namespace engine
