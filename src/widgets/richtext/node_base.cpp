/*
 * Holds what all nodes share: the settings taken from the config, the default way to fill a line,
 * and the choice between a node's own alignment and its label's. The label must call Reset before
 * the alignment methods are used, as they may ask the owner.
 */
#include "widgets/richtext/node_base.h"

#include "engine/ui/text_anchor.h"
#include "widgets/richtext/line_flow.h"
#include "widgets/richtext/owner.h"

namespace QEL {

void NodeBase::Reset(Owner& newOwner, Anchor anchor) {
    owner = &newOwner;
    formatting = anchor;
    d_bNewLine = false;
}

void NodeBase::SetConfig(const Config& config) {
    d_bBlink = config.isBlink;
    d_rectOffset = config.offsetRect;
    d_color = config.fontColor;
    lineAlignment = config.lineAlignment;
}

void NodeBase::fill(LineFlow& flow) {
    flow.Place(*this, getWidth());
    if (d_bNewLine) flow.BreakLine();
}

DrawKey NodeBase::KeyOf(const void* source) const {
    return {source, d_bBlink, d_rectOffset};
}

LineAlignment NodeBase::EffectiveLineAlignment() const {
    return lineAlignment == LineAlignment::Default ? owner->lineAlignment() : lineAlignment;
}

float NodeBase::AlignedFormatting(float maxWidth, float lineWidth) const {
    const Anchor anchor = formatting == Anchor::Null ? owner->anchor() : formatting;
    // A share of 0.5 moves a line of 120 in a label of 200 by 40. A line of 240 gives -20, so it
    // sticks out on both sides.
    return (maxWidth - lineWidth) * engine::LeadingShare(static_cast<engine::TextAnchor>(anchor)).x;
}

}  // namespace QEL
