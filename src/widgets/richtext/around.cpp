#include "widgets/richtext/around.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace QEL {

using engine::Rect;

namespace {

/// Kept between a placed sprite and what follows it.
constexpr float kSpriteGap = 5;

float Bottom(const Rect& rect) {
    return rect.Max().y;
}

}  // namespace

void Around::Clear() {
    m_rects.clear();
    m_isIndexed = false;
}

void Around::Add(const Rect& rect) {
    m_rects.push_back(rect);
    m_isIndexed = false;
}

bool Around::isContain(const Rect& box, float& ox) const {
    size_t first = m_rects.size();
    ForEachBeside(box.y, box.height, [&](size_t index) {
        if (index < first && m_rects[index].Overlaps(box)) first = index;
    });
    ox = first == m_rects.size() ? 0 : m_rects[first].Max().x + kSpriteGap;
    return first == m_rects.size();
}

float Around::RoomAfter(const Rect& box) const {
    float room = std::numeric_limits<float>::max();
    ForEachBeside(box.y, box.height, [&](size_t index) {
        const Rect& rect = m_rects[index];
        const bool isBeside = rect.y < box.Max().y && box.y < rect.Max().y;
        if (isBeside && rect.x >= box.Max().x) room = std::min(room, rect.x - box.Max().x);
    });
    return room;
}

float Around::NextBottom(float y) const {
    Index();
    const auto nearest = std::ranges::upper_bound(m_bottoms, y);
    return nearest == m_bottoms.end() ? y : *nearest;
}

template <class Visit>
void Around::ForEachBeside(float top, float height, const Visit& visit) const {
    SweepTo(top);
    for (const size_t index : m_across) visit(index);
    // Those that begin below the top but above the end of the rows.
    for (size_t next = m_entered; next < m_byTop.size() && m_rects[m_byTop[next]].y < top + height; ++next)
        visit(m_byTop[next]);
}

void Around::SweepTo(float top) const {
    Index();
    if (top == m_sweepTop) return;
    if (!(top > m_sweepTop)) {
        m_entered = 0;
        m_across.clear();
    }
    m_sweepTop = top;
    for (; m_entered < m_byTop.size() && m_rects[m_byTop[m_entered]].y <= top; ++m_entered)
        m_across.push_back(m_byTop[m_entered]);
    std::erase_if(m_across, [&](size_t index) { return !(top < Bottom(m_rects[index])); });
}

void Around::Index() const {
    if (m_isIndexed) return;
    m_isIndexed = true;
    m_byTop.clear();
    m_bottoms.clear();
    for (size_t index = 0; index < m_rects.size(); ++index) {
        // An edge that is not a number overlaps nothing.
        if (std::isnan(m_rects[index].y) || std::isnan(Bottom(m_rects[index]))) continue;
        m_byTop.push_back(index);
        m_bottoms.push_back(Bottom(m_rects[index]));
    }
    std::ranges::stable_sort(m_byTop, {}, [&](size_t index) { return m_rects[index].y; });
    std::ranges::sort(m_bottoms);
    m_sweepTop = -std::numeric_limits<float>::infinity();
    m_entered = 0;
    m_across.clear();
}

}  // namespace QEL
