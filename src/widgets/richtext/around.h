#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace QEL {

/// The rectangles that text flows around. A question about a box costs time in proportion to the rectangles
/// that reach into its rows, as long as the boxes come from the top down, as those of a flow do.
class Around {
public:
    void Clear();
    void Add(const engine::Rect& rect);

    /// Whether the box overlaps none of them. If it does overlap one, `ox` is where to try next: just after
    /// the first of those it overlaps; else 0.
    bool isContain(const engine::Rect& box, float& ox) const;
    /// The distance from a free box to the nearest rectangle on its right.
    float RoomAfter(const engine::Rect& box) const;
    /// The nearest bottom edge below `y`, or else `y`.
    float NextBottom(float y) const;

private:
    /// Calls `visit` with the number of every rectangle that reaches into the rows from `top` down by
    /// `height`, and of some others.
    template <class Visit>
    void ForEachBeside(float top, float height, const Visit& visit) const;
    /// Brings the rectangles that reach across `top` up to date.
    void SweepTo(float top) const;
    void Index() const;

    std::vector<engine::Rect> m_rects;

    // Made on the first question after a change. Questions only read them, but for the sweep, which follows
    // the tops of the questions down and begins anew when one goes up.
    mutable bool m_isIndexed = false;
    mutable std::vector<size_t> m_byTop;   ///< All that can overlap anything, from the highest top down.
    mutable std::vector<float> m_bottoms;  ///< Theirs, from the highest down.
    mutable float m_sweepTop = 0;
    mutable size_t m_entered = 0;          ///< How many of `m_byTop` begin at or above the sweep.
    mutable std::vector<size_t> m_across;  ///< Those of them that reach below it.
};

}  // namespace QEL
