#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "widgets/richtext/config.h"

namespace QEL {

class LineFlow;
class Owner;
class RenderCache;
struct DrawKey;
struct Fragment;

/// One piece of parsed markup. Its label owns it, and drops it when the text is parsed again.
///
/// Lengths are in layout space, whose origin is the label's top left corner, with y downward.
class NodeBase : public engine::Object {
public:
    void Reset(Owner& newOwner, Anchor anchor);
    virtual void SetConfig(const Config& config);

    virtual float getWidth() const { return 0; }
    virtual float getHeight() const { return 0; }
    bool isNewLine() const { return d_bNewLine; }
    void setNewLine(bool endsLine) { d_bNewLine = endsLine; }

    /// Takes its place in the lines; by default as one box.
    virtual void fill(LineFlow& flow);
    /// Adds the render item for one of the places it took.
    virtual void render(RenderCache& /*cache*/, const Fragment& /*fragment*/) {}

    virtual void onMouseEnter() {}
    virtual void onMouseLeave() {}

    /// The key of the draw object that shows `source`, a texture or an emoji, with this node's effects.
    DrawKey KeyOf(const void* source) const;
    /// Its own line alignment, or else the label's.
    LineAlignment EffectiveLineAlignment() const;
    /// By how much its alignment moves it on a line of that width.
    float AlignedFormatting(float maxWidth, float lineWidth) const;

    Owner* owner = nullptr;
    Anchor formatting = Anchor::Null;
    bool d_bBlink = false;
    /// The box across which it jitters, if it does.
    std::optional<engine::Rect> d_rectOffset;
    engine::Color d_color;
    LineAlignment lineAlignment = LineAlignment::Default;
    engine::Value userdata;

private:
    bool d_bNewLine = false;
};

using NodeList = std::vector<std::unique_ptr<NodeBase>>;

}  // namespace QEL
