/*
 * Flows nodes from left to right into lines under a pen, m_x, that stands on the last line. LayOut
 * first gathers the placed sprites, then begins a line, then lets each node place itself through
 * its fill, and aligns the fragments at the end. Fragments hold pointers to their lines, which
 * stay valid because a deque does not move its elements when it grows at the back.
 */
#include "widgets/richtext/line_flow.h"

#include <cmath>

#include "widgets/richtext/nodes.h"

namespace QEL {

using engine::Rect;
using engine::Vec2;

namespace {

/// Lets a label that has been given its preferred width hold its widest line despite rounding.
constexpr float kTolerance = 0.01f;

}  // namespace

void LineFlow::LayOut(const NodeList& nodes, float maxWidth, float minLineHeight, float pixelsPerUnit) {
    Clear();
    m_maxWidth = maxWidth;
    m_minLineHeight = std::max(0.f, minLineHeight);
    m_pixelsPerUnit = pixelsPerUnit;
    // Written as a negation so that NaN is refused too; the Clear before it leaves the result
    // empty then.
    if (!(maxWidth > 0 && pixelsPerUnit > 0)) return;

    // Placed sprites are known before anything flows, so that text which precedes one in the
    // markup also keeps clear of it.
    for (const auto& node : nodes) {
        if (const auto* placed = dynamic_cast<const RectSpriteNode*>(node.get())) m_around.Add(placed->rect);
    }
    BreakLine();
    for (const auto& node : nodes) node->fill(*this);
    Align();
}

void LineFlow::Clear() {
    m_around.Clear();
    m_lines.clear();
    m_fragments.clear();
}

Vec2 LineFlow::Size() const {
    Vec2 size;
    for (const Line& line : m_lines) size = {std::max(size.x, line.size.x), line.top + line.size.y};
    return size;
}

bool LineFlow::Fits(float width) const {
    return m_x + width <= m_maxWidth + kTolerance;
}

void LineFlow::Place(NodeBase& node, float width, std::string_view text) {
    const float height = node.getHeight();
    const bool moved = FindRoom(width, height);
    Line& line = m_lines.back();
    const Rect box{m_x, line.top, width, height};
    m_x += width;
    line.size = {m_x, std::max(line.size.y, height)};
    line.slack = std::min(line.slack, m_around.RoomAfter(box));

    Fragment* last = m_fragments.empty() ? nullptr : &m_fragments.back();
    // A piece that follows directly only lengthens the fragment. This needs the node's pieces to
    // lie one behind the other in memory, since the view just grows by the new length.
    if (!moved && last && last->node == &node && last->line == &line) {
        last->rect.width += width;
        last->text = {last->text.data(), last->text.size() + text.size()};
    } else {
        m_fragments.push_back({&node, &line, box, text});
    }
}

void LineFlow::PlaceWord(NodeBase& node, const Element& word, const FontWidth& widthOf) {
    if (word.totalWidth <= m_maxWidth + kTolerance) return Place(node, word.totalWidth, word.text);
    // The broken word starts at the left edge: 25 characters of width 10 in a label of width 100
    // fill lines of 10, 10 and 5.
    if (m_x != 0) BreakLine();
    m_characters.clear();
    SegmentCharacters(word.text, m_characters, widthOf);
    for (const Element& character : m_characters) Place(node, character.totalWidth, character.text);
}

void LineFlow::BreakLine(float height) {
    // The top is fixed here, so the line above must have its final height before this call.
    const float top = m_lines.empty() ? 0 : m_lines.back().top + m_lines.back().size.y;
    m_lines.push_back({.size = {0, std::max(height, m_minLineHeight)}, .top = top});
    m_x = 0;
}

bool LineFlow::FindRoom(float width, float height) {
    // A box that starts in mid-line may simply not fit there, so its first break leaves the height
    // alone. Once a line has been tried from its left edge, only sprites can be in the way, and it
    // is stretched before the next break.
    bool triedWholeLine = m_x == 0;
    for (bool moved = false;; moved = true) {
        if (m_x != 0 && !Fits(width)) {
            if (std::exchange(triedWholeLine, true)) StretchBlockedLine(height);
            BreakLine();
        }
        float next = 0;
        if (m_around.isContain({m_x, m_lines.back().top, width, height}, next)) return moved;
        m_x = next;
    }
}

void LineFlow::StretchBlockedLine(float height) {
    Line& line = m_lines.back();
    const float step = std::max({height, line.size.y, 1.f});
    // With a step of 20 and a sprite that ends 50 below the top, the height becomes 3 * 20 = 60.
    // The step is at least 1, which avoids a division by zero.
    line.size.y = step * std::max(1.f, std::ceil((m_around.NextBottom(line.top) - line.top) / step));
}

void LineFlow::Align() {
    for (Fragment& fragment : m_fragments) {
        const Line* line = fragment.line;
        if (!line) continue;
        // Where alignment asks for 40 but a sprite leaves a slack of 25, the fragment moves by 25.
        fragment.rect.x += std::min(line->slack, fragment.node->AlignedFormatting(m_maxWidth, line->size.x));
    }
}

}  // namespace QEL
