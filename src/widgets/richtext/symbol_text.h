#pragma once

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "widgets/richtext/label_draws.h"
#include "widgets/richtext/line_flow.h"
#include "widgets/richtext/owner.h"
#include "widgets/richtext/render_cache.h"

namespace QEL {

class TextParser;

/// A label whose text is the markup of docs/formats/rich_text.md, from whatever source. It parses, lays out
/// and meshes only what a change calls for, and draws through child objects. The font, size, style and colour
/// of the text component, and a `Shadow` or `Outline` beside it, are the style in which the markup begins.
class SymbolText : public engine::Text, public Owner {
public:
    using Component::Owner;

    static void Describe(engine::TypeBuilder<SymbolText>& type);
    /// The parser of all labels, to which the game may add tags.
    static TextParser& Parser();

    int minLineHeight() const { return m_MinLineHeight; }
    void SetMinLineHeight(int height);
    LineAlignment lineAlignment() const override { return m_LineAlignment; }
    void SetLineAlignment(LineAlignment alignment);
    bool isCheckFontY() const { return m_isCheckFontY; }
    Anchor anchor() const override { return static_cast<Anchor>(Alignment()); }
    const ElementSegment* elementSegment() const override { return ESFactory::Get(m_ElementSegment); }

    /// The widest line at the present width, and the height of all lines.
    engine::LayoutSizes Measure(int axis) override;
    /// Brings the nodes, the lines and the render items up to date.
    void UpdateByDirty();
    const NodeList& Nodes() const { return mNodeList; }
    const Around& around() const { return m_flow.around(); }
    const RenderCache& renderCache() const { return mRenderCache; }
    /// Drops the nodes and all that was made of them.
    void Clear();

    /// Has the text parsed again.
    void SetTextDirty();
    void SetRenderDirty() override { MarkVerticesDirty(); }
    void MarkLayoutDirty() override;

    Draw& GetDraw(DrawType type, const DrawKey& key) override;
    void AddGrowingLine(const OutlineDraw::Line& line) override { m_growingLines.push_back(line); }

protected:
    Config CreateConfig() const;
    /// Makes the nodes those of the text.
    virtual void UpdateByTextDirty();
    /// Drops the lines and the render items, which must be done before a node goes.
    void ClearLayout();

    NodeList mNodeList;

private:
    void WhenAwake() override;
    void WhenDisabled() override;
    void WhenDestroyed() override { Clear(); }
    void WhenRectChanged() override;
    void WhenFontRebuilt(engine::Font& font) override;
    void AfterFrame() override;
    void Rebuild(engine::RebuildPass pass) override;
    void UpdateGeometry() override;
    /// Fills the draw objects from the render items.
    void MeshItems();
    /// Hands the growing lines to their draw objects, which thus come after all others that are new.
    void DrawGrowingLines();
    /// Makes the draw objects of growing lines the last children, in the order of their use.
    void PutLinesOnTop();
    /// Moves the other children that lie among those of growing lines below them, if they are fewer, and
    /// answers whether the lines now lie above all others.
    bool LiftLinesAboveOthers();

    /// Flows the nodes into lines and makes the render items.
    void UpdateLayout();
    Surface CreateSurface() const;
    /// Draws large glyphs ever more coarsely while the font's texture keeps overflowing within one frame.
    void YieldToFontTexture();

    std::string m_ElementSegment = "Default";
    int m_MinLineHeight = 10;
    LineAlignment m_LineAlignment = LineAlignment::Bottom;
    bool m_isCheckFontY = false;

    bool m_textDirty = true;
    bool m_layoutDirty = true;
    /// The style that the nodes began in.
    Config m_parsedConfig;
    LineFlow m_flow;
    RenderCache mRenderCache;
    LabelDraws m_UsedDraws;
    std::vector<OutlineDraw::Line> m_growingLines;
    std::vector<engine::Transform*> m_lineDraws;

    int m_maxGlyphSize = engine::Font::kMaxSize;
    bool m_lostGlyphs = false;
    int m_overflowsThisFrame = 0;
};

}  // namespace QEL
