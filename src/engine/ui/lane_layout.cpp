/*
 * Places items in index order, each at the end of the lane that is shortest at that moment. Placed
 * items form a prefix of the list that grows on demand and is cut back when a length or the count
 * changes. There must be at least one lane, since the shortest is looked up without a check.
 */
#include "engine/ui/lane_layout.h"

#include <algorithm>

namespace engine {

// `m_guess` is kept, so the last newly measured length still serves as the estimate.
void LaneLayout::Reset(int count, int lanes) {
    m_slots.assign(static_cast<size_t>(count), {});
    m_laneEnds.assign(static_cast<size_t>(lanes), 0);
    m_placed = m_firstUnmeasured = 0;
    m_longest = 0;
}

void LaneLayout::SetCount(int count) {
    // Has to precede the resize, because it reads the slots about to be removed.
    Unplace(count);
    m_slots.resize(static_cast<size_t>(count));
    m_firstUnmeasured = std::min(m_firstUnmeasured, count);
}

const LaneLayout::Slot& LaneLayout::At(int index) {
    const Slot& slot = m_slots.at(static_cast<size_t>(index));
    while (m_placed <= index) PlaceNext();
    return slot;
}

void LaneLayout::SetLength(int index, float length) {
    Slot& slot = m_slots.at(static_cast<size_t>(index));
    // Later places depend on this length, so they are undone too. A length equal to the guess
    // leaves them all standing.
    if (slot.length != length) Unplace(index);
    if (!slot.isMeasured) m_guess = length;
    slot.length = length;
    slot.isMeasured = true;
    while (m_firstUnmeasured < Count() && m_slots[m_firstUnmeasured].isMeasured) ++m_firstUnmeasured;
}

int LaneLayout::FirstCandidate(float position) {
    const int limit = Lanes() > 1 ? m_firstUnmeasured : Count();
    while (m_placed < limit && std::ranges::min(m_laneEnds) < position) PlaceNext();
    const auto placedEnd = m_slots.begin() + std::min(m_placed, limit);
    // Starts never decrease with the index, which permits the binary search. With a longest item
    // of 120 and a position of 500, whatever starts before 380 has ended by then.
    const auto first =
        std::ranges::lower_bound(m_slots.begin(), placedEnd, position - m_longest, {}, &Slot::start);
    return static_cast<int>(first - m_slots.begin());
}

float LaneLayout::Extent() const {
    // Rounded up to whole rows: 7 items left in 3 lanes count as 3 rows.
    const int rowsLeft = (Count() - m_placed + Lanes() - 1) / Lanes();
    return std::ranges::max(m_laneEnds) + static_cast<float>(rowsLeft) * m_guess;
}

void LaneLayout::PlaceNext() {
    Slot& slot = m_slots[m_placed++];
    const auto shortest = std::ranges::min_element(m_laneEnds);
    if (!slot.isMeasured) slot.length = m_guess;
    slot.lane = static_cast<int>(shortest - m_laneEnds.begin());
    slot.start = *shortest;
    *shortest = slot.End();
    m_longest = std::max(m_longest, slot.length);
}

// Goes backwards because a slot's start is where its lane ended before it was placed.
void LaneLayout::Unplace(int first) {
    while (m_placed > first) {
        const Slot& slot = m_slots[--m_placed];
        m_laneEnds[slot.lane] = slot.start;
    }
}

}  // namespace engine
