#pragma once

// The placed pieces of a label, each of which knows how to write its own vertices.

#include <string_view>

#include "widgets/richtext/node_base.h"

namespace engine {
class Sprite;
class VertexBuilder;
}  // namespace engine

namespace QEL {

class TextNode;
struct Cartoon;
struct Line;

/// Where and how finely a layout is drawn.
struct Surface {
    /// From layout space to the label's own.
    engine::Vec2 ToLocal(const engine::Vec2& point) const;

    engine::Vec2 offset;
    float height = 0;
    float pixelsPerUnit = 1;
    /// Larger glyphs are magnified from this size, to spare the font's texture.
    int maxGlyphSize = engine::Font::kMaxSize;
};

/// Which piece of a label is meant. A copy stays safe to use when the label is laid out again.
struct Piece {
    void OnMouseEnter() const;
    void OnMouseLevel() const;
    bool operator==(const Piece&) const = default;

    engine::Ref<NodeBase> node;
    engine::Rect rect;
};

/// A render item. `RenderCache` takes them from their pools.
class BaseData : public Piece {
public:
    virtual ~BaseData() = default;

    virtual void Render(engine::VertexBuilder& vertices, const Surface& surface) const = 0;
    /// Its bottom left corner in layout space; for text, the start of its baseline.
    virtual engine::Vec2 GetStartLeftBottom(float unitsPerPixel) const;
    /// Widens the ink extent of its line by its own.
    virtual void OnLineYCheck(const Surface& /*surface*/) const {}
    virtual bool isAlignByGeometry() const { return false; }
    /// Reports how far its ink lies from the top left of its line.
    virtual void OnAlignByGeometry(engine::Vec2& /*inset*/, const Surface& /*surface*/) const {}
    /// Empties it and returns it to its pool.
    virtual void Release() = 0;

    Line* line = nullptr;  ///< None for a placed sprite.
    /// Which of the cache's textures its vertices need.
    size_t subMaterial = 0;
};

class TextData : public BaseData {
public:
    void Render(engine::VertexBuilder& vertices, const Surface& surface) const override;
    engine::Vec2 GetStartLeftBottom(float unitsPerPixel) const override;
    void OnLineYCheck(const Surface& surface) const override;
    bool isAlignByGeometry() const override { return true; }
    void OnAlignByGeometry(engine::Vec2& inset, const Surface& surface) const override;
    void Release() override;

    std::string_view text;  ///< Points into its node.

private:
    TextNode& Node() const;
    /// Adds the underline and the strike-out of glyphs that reach from `bottom` to `top`.
    void AddLines(engine::VertexBuilder& shape, float left, float bottom, float top,
                  float unitsPerPixel) const;
};

class SpriteData : public BaseData {
public:
    void Render(engine::VertexBuilder& vertices, const Surface& surface) const override;
    void Release() override;

    engine::Shared<engine::Sprite> sprite;
};

/// Adds no vertices itself, but a place to the label's draw object for its emoji.
class CartoonData : public BaseData {
public:
    void Render(engine::VertexBuilder& vertices, const Surface& surface) const override;
    void Release() override;

    engine::Shared<const Cartoon> cartoon;
};

}  // namespace QEL
