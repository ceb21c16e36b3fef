#pragma once

#include "widgets/richtext/animated_draws.h"
#include "widgets/richtext/config.h"

namespace QEL {

class ElementSegment;

/// A label, as its nodes and render items know it. It outlives them.
class Owner {
public:
    virtual ~Owner() = default;

    virtual Anchor anchor() const = 0;
    virtual LineAlignment lineAlignment() const = 0;
    /// Null when every character is an element of its own.
    virtual const ElementSegment* elementSegment() const = 0;
    /// Has the meshes built again from the same layout.
    virtual void SetRenderDirty() = 0;

    /// The label's draw object of that type and key; one is taken from the factory if it has none.
    virtual Draw& GetDraw(DrawType type, const DrawKey& key) = 0;
    /// Has a growing underline or strike-out drawn over all else, by the draw object for its node's texture
    /// and effects.
    virtual void AddGrowingLine(const OutlineDraw::Line& line) = 0;
};

}  // namespace QEL
