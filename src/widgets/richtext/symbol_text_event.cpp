/*
 * Turns pointer input over a label into hover calls on its nodes and into clicks. `PieceAt` does
 * the hit test for both, and the pressed and hovered pieces are kept as copies, since a new layout
 * may replace the render items between two events.
 */
#include "widgets/richtext/symbol_text_event.h"

#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "widgets/richtext/symbol_text.h"
#include "widgets/richtext/tools.h"

namespace QEL {

using namespace engine;

void SymbolTextEvent::Describe(TypeBuilder<SymbolTextEvent>& type) {
    type.Field("OnClick", &SymbolTextEvent::OnClick);
}

void SymbolTextEvent::OnPointerDown(PointerEvent& event) {
    // Not the hovered piece: a finger hovers nowhere before it presses.
    d_down_basedata = PieceAt(event.position);
}

void SymbolTextEvent::OnPointerUp(PointerEvent& event) {
    const Piece pressed = std::exchange(d_down_basedata, {});
    // The pointer is also let go when a list around the label begins to scroll.
    const bool isTap = event.eligibleForClick && !event.dragging;
    // The comparison covers node and rectangle, so a piece that moved since the press is not
    // clicked.
    if (isTap && pressed.node && pressed == PieceAt(event.position)) OnClick.Invoke(pressed.node);
}

void SymbolTextEvent::WhenDisabled() {
    isEnter = false;
    d_down_basedata = {};
    Hover({});
}

void SymbolTextEvent::EveryFrame() {
    Hover(PieceAt(Input::MousePosition()));
}

Piece SymbolTextEvent::PieceAt(const Vec2& screenPoint) const {
    // While `isEnter` is false nothing is hit, so the next `EveryFrame` ends any hover.
    const SymbolText* label = isEnter ? Owner().FindComponent<SymbolText>() : nullptr;
    const Ref<Canvas> canvas = label ? label->GetCanvas() : nullptr;
    if (!canvas) return {};
    const std::optional<Vec2> point = Tools::ScreenPointToWorldPointInRectangle(
        label->GetRectTransform(), screenPoint, canvas->WorldCamera());
    const Piece* item = point ? label->renderCache().Get(*point) : nullptr;
    return item ? *item : Piece();
}

void SymbolTextEvent::Hover(const Piece& piece) {
    if (piece == d_baseData) return;
    // The new piece is stored before the old one is told, so a handler already finds the state
    // updated.
    std::exchange(d_baseData, piece).OnMouseLevel();
    piece.OnMouseEnter();
}

}  // namespace QEL
