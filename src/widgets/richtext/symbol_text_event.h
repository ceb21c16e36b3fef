#pragma once

#include "engine/scene/scene_event.h"
#include "engine/ui/pointer_event.h"
#include "widgets/richtext/render_items.h"

namespace QEL {

/// Beside a label, lights up the link under the pointer and reports clicks on the label's pieces.
class SymbolTextEvent : public engine::Component,
                        public engine::PointerEnterHandler,
                        public engine::PointerExitHandler,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler {
public:
    static void Describe(engine::TypeBuilder<SymbolTextEvent>& type);

    void OnPointerEnter(engine::PointerEvent& /*event*/) override { isEnter = true; }
    void OnPointerExit(engine::PointerEvent& /*event*/) override { isEnter = false; }
    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;

    /// A press and a release on the same piece, of any kind; a link's node is a `HyperlinkNode`.
    engine::SceneEvent<engine::Ref<NodeBase>> OnClick;

private:
    void WhenDisabled() override;
    void EveryFrame() override;

    /// Without a node when there is none.
    Piece PieceAt(const engine::Vec2& screenPoint) const;
    void Hover(const Piece& piece);

    bool isEnter = false;
    Piece d_baseData;
    Piece d_down_basedata;
};

}  // namespace QEL
