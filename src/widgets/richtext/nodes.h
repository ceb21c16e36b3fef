#pragma once

// The nodes that hold no text: pictures, gaps and moves of the pen.

#include "widgets/richtext/node_base.h"

namespace engine {
class Sprite;
}

namespace QEL {

struct Cartoon;

/// A box that flows with the text.
class RectNode : public NodeBase {
public:
    float getWidth() const override { return width; }
    float getHeight() const override { return height; }

    float width = 0;
    float height = 0;
};

class SpriteNode : public RectNode {
public:
    void render(RenderCache& cache, const Fragment& fragment) override;

    engine::Shared<engine::Sprite> sprite;
};

class CartoonNode : public RectNode {
public:
    /// Takes the emoji, and its size.
    void Show(const engine::Shared<const Cartoon>& emoji);
    /// With the emoji's space, in whole units.
    float getWidth() const override;
    void render(RenderCache& cache, const Fragment& fragment) override;

    engine::Shared<const Cartoon> cartoon;
};

/// A sprite at a place of its own, around which the text flows.
class RectSpriteNode : public NodeBase {
public:
    float getWidth() const override { return rect.width; }
    float getHeight() const override { return rect.height; }
    void fill(LineFlow& flow) override;
    void render(RenderCache& cache, const Fragment& fragment) override;

    engine::Rect rect;
    engine::Shared<engine::Sprite> sprite;
};

/// A line break that no text precedes. The line after it is at least as high as its font.
class LineNode : public NodeBase {
public:
    void SetConfig(const Config& config) override;
    float getHeight() const override { return m_height; }
    void fill(LineFlow& flow) override;

    engine::Shared<engine::Font> font;
    engine::FontStyle fs = engine::FontStyle::Normal;
    int fontSize = 0;

private:
    float m_height = 0;
};

enum class TypePosition {
    Absolute,  ///< In units from the left edge.
    Relative,  ///< As a fraction of the label's width.
    Auto,      ///< Where the pen is.
};

/// Moves the pen along its line.
class SetPosNode : public NodeBase {
public:
    void fill(LineFlow& flow) override;

    TypePosition type = TypePosition::Absolute;
    float d_value = 0;
};

/// A horizontal gap. One that does not fit ends the line instead.
class XSpaceNode : public NodeBase {
public:
    float getWidth() const override { return d_offset; }
    float getHeight() const override { return 0.01f; }
    void fill(LineFlow& flow) override;

    float d_offset = 0;
};

/// Makes its line at least `d_offset` high.
class YSpaceNode : public NodeBase {
public:
    float getWidth() const override { return 0.001f; }
    float getHeight() const override { return d_offset; }

    float d_offset = 0;
};

}  // namespace QEL
