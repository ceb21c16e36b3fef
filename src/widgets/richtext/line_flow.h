#pragma once

#include <deque>
#include <limits>

#include "widgets/richtext/around.h"
#include "widgets/richtext/element_segment.h"
#include "widgets/richtext/node_base.h"

namespace QEL {

struct Line {
    engine::Vec2 size;  ///< The width that is used, and the height.
    float top = 0;
    /// How far alignment may move its content to the right before that meets a placed sprite.
    float slack = std::numeric_limits<float>::max();
    /// The lowest and the highest ink of its text, in pixels above the baseline.
    float minY = 0, maxY = 0;
};

/// As much of a node as lies in one piece on one line.
struct Fragment {
    NodeBase* node = nullptr;
    Line* line = nullptr;  ///< None outside the flow.
    engine::Rect rect;
    std::string_view text;
};

/// Flows nodes into lines. Whatever their sizes, it ends and everything gets a place: what is wider than the
/// label sticks out of a line of its own, and what finds no room beside a placed sprite goes below it.
class LineFlow {
public:
    /// Without a positive width and resolution there are no lines. The result points into the nodes.
    void LayOut(const NodeList& nodes, float maxWidth, float minLineHeight, float pixelsPerUnit);
    void Clear();

    std::deque<Line>& Lines() { return m_lines; }
    const std::deque<Line>& Lines() const { return m_lines; }
    /// In text order, and aligned.
    const std::vector<Fragment>& Fragments() const { return m_fragments; }
    /// The widest line, and the height of all together.
    engine::Vec2 Size() const;
    const Around& around() const { return m_around; }
    float MaxWidth() const { return m_maxWidth; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }

    // What nodes fill the lines with.
    /// Whether that much is left of the line.
    bool Fits(float width) const;
    /// Gives the node the next free box of that width.
    void Place(NodeBase& node, float width, std::string_view text = {});
    /// The same, but a word that is wider than a line is broken between its characters.
    void PlaceWord(NodeBase& node, const Element& word, const FontWidth& widthOf);
    /// Gives the node a rectangle outside the flow.
    void Pin(NodeBase& node, const engine::Rect& rect) { m_fragments.push_back({&node, nullptr, rect, {}}); }
    void MoveTo(float x) { m_x = x; }
    /// Begins a line that is at least `height` high.
    void BreakLine(float height = 0);

private:
    /// Moves the pen until a box of that size is free there, and answers whether it had to.
    bool FindRoom(float width, float height);
    /// Makes the empty line reach past the next placed sprite, in steps of `height`.
    void StretchBlockedLine(float height);
    void Align();

    Around m_around;
    std::deque<Line> m_lines;
    std::vector<Fragment> m_fragments;
    std::vector<Element> m_characters;
    float m_maxWidth = 0;
    float m_minLineHeight = 0;
    float m_pixelsPerUnit = 0;
    float m_x = 0;
};

}  // namespace QEL
