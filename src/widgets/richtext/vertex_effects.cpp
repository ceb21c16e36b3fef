#include "widgets/richtext/vertex_effects.h"

#include "widgets/richtext/text_node.h"

namespace QEL::Effect {

using engine::Color;
using engine::Color32;
using engine::Vec2;
using engine::VertexBuilder;

void Shadow(VertexBuilder& vertices, const VertexBuilder& shape, const Color& effectColor,
            const Vec2& effectDistance) {
    ApplyShadow(vertices.Append(shape), Color32::From(effectColor), effectDistance);
    vertices.Append(shape);
}

void Outline(VertexBuilder& vertices, const VertexBuilder& shape, const Color& effectColor,
             const Vec2& effectDistance) {
    for (const Vec2& corner : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)})
        ApplyShadow(vertices.Append(shape), Color32::From(effectColor), effectDistance * corner);
    vertices.Append(shape);
}

void Apply(VertexBuilder& vertices, const VertexBuilder& shape, const TextNode& node) {
    switch (node.effectType) {
        case EffectType::Shadow: return Shadow(vertices, shape, node.effectColor, node.effectDistance);
        case EffectType::Outline: return Outline(vertices, shape, node.effectColor, node.effectDistance);
        case EffectType::Null: vertices.Append(shape);
    }
}

void ApplyShadow(std::span<engine::Vertex> copy, Color32 color, const Vec2& shift) {
    for (engine::Vertex& vertex : copy) {
        vertex.position += engine::Vec3(shift, 0);
        vertex.color = {color.r, color.g, color.b, static_cast<uint8_t>(color.a * vertex.color.a / 255)};
    }
}

}  // namespace QEL::Effect
