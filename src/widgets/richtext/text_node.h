#pragma once

#include <string>

#include "widgets/richtext/node_base.h"

namespace QEL {

/// A run of characters in one style. Without a font it takes no room and shows nothing.
class TextNode : public NodeBase {
public:
    void SetConfig(const Config& config) override;
    /// Both as last measured by `fill`.
    float getWidth() const override { return m_size.x; }
    float getHeight() const override { return m_size.y; }
    void fill(LineFlow& flow) override;
    void render(RenderCache& cache, const Fragment& fragment) override;

    virtual engine::Color currentColor() const { return d_color; }
    virtual bool IsHyText() const { return false; }
    /// The glyph whose middle gives underlines and strike-outs their solid colour. Null if the font lacks it.
    const engine::Glyph* GetLineCharacterInfo() const;

    std::string text;
    engine::Shared<engine::Font> d_font;
    int d_fontSize = 0;
    engine::FontStyle d_fontStyle = engine::FontStyle::Normal;
    bool d_bUnderline = false;
    bool d_bStrickout = false;
    bool d_bDynUnderline = false;
    bool d_bDynStrickout = false;
    int d_dynSpeed = 0;
    EffectType effectType = EffectType::Null;
    engine::Color effectColor = engine::kBlack;
    engine::Vec2 effectDistance;

private:
    void FillWords(LineFlow& flow);

    engine::Vec2 m_size;
};

/// Text that carries a link and changes its colour under the pointer.
class HyperlinkNode : public TextNode {
public:
    engine::Color currentColor() const override { return m_isEnter ? hoveColor : d_color; }
    bool IsHyText() const override { return true; }
    void onMouseEnter() override { SetEntered(true); }
    void onMouseLeave() override { SetEntered(false); }

    engine::Color hoveColor{1, 0, 0, 1};
    std::string link;

private:
    void SetEntered(bool isEnter);

    bool m_isEnter = false;
};

}  // namespace QEL
