#include "widgets/richtext/register_types.h"

#include "engine/scene/component_type.h"
#include "widgets/richtext/animated_draws.h"
#include "widgets/richtext/symbol_label.h"
#include "widgets/richtext/symbol_text_event.h"
#include "widgets/richtext/symbol_text_init.h"

namespace QEL {

void RegisterRichTextTypes() {
    using engine::RegisterComponents;
    RegisterComponents<SymbolText, SymbolLabel, SymbolTextEvent, SymbolTextInit, RenderObject>();
    // No file names these, but they are among the children of a label that is copied.
    RegisterComponents<DrawObject, AlphaDraw, OffsetDraw, AlphaOffsetDraw, OutlineDraw, CartoonDraw>();
}

}  // namespace QEL
