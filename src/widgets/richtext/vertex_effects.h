#pragma once

#include <span>

#include "engine/ui/vertex_builder.h"

namespace QEL {

class TextNode;

/// Each of these adds `shape` to `vertices` on top of shifted copies of it in one colour, which fade with it.
namespace Effect {

/// One copy.
void Shadow(engine::VertexBuilder& vertices, const engine::VertexBuilder& shape,
            const engine::Color& effectColor, const engine::Vec2& effectDistance);
/// Four copies, one towards each corner.
void Outline(engine::VertexBuilder& vertices, const engine::VertexBuilder& shape,
             const engine::Color& effectColor, const engine::Vec2& effectDistance);
/// Whichever the node asks for, if any.
void Apply(engine::VertexBuilder& vertices, const engine::VertexBuilder& shape, const TextNode& node);

/// Makes a copy of the shape into its shadow.
void ApplyShadow(std::span<engine::Vertex> copy, engine::Color32 color, const engine::Vec2& shift);

}  // namespace Effect
}  // namespace QEL
