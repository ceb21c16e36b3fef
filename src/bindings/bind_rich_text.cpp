/*
 * Binds the rich text widgets, and the node types that their click events carry, for use by
 * scripts. Labels build on one another, from Text to SymbolText to SymbolLabel, and nodes do the
 * same from NodeBase to HyperlinkNode.
 */
#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "engine/core/reflection.h"
#include "widgets/richtext/color_const.h"
#include "widgets/richtext/symbol_label.h"
#include "widgets/richtext/symbol_text_event.h"
#include "widgets/richtext/text_node.h"

using namespace engine;
using namespace QEL;

namespace {

void BindLabels(ScriptApi& api) {
    api.Enum<LineAlignment>("LineAlignment", TypeOf<LineAlignment>());
    BindComponent<SymbolText, Text>(api, "SymbolText")
        .Property("minLineHeight", &SymbolText::minLineHeight, &SymbolText::SetMinLineHeight)
        .Property("lineAlignment", &SymbolText::lineAlignment, &SymbolText::SetLineAlignment)
        .Method("Clear", &SymbolText::Clear);
    // SymbolText is named as the base, so the line height, alignment and Clear bound above are not
    // repeated here.
    BindComponent<SymbolLabel, SymbolText>(api, "SymbolLabel")
        .Property("MaxElement", &SymbolLabel::MaxElement, &SymbolLabel::SetMaxElement)
        .Method("Append(markup)", &SymbolLabel::Append);
    api.Namespace("ColorConst").Function("Set(name, color)", &ColorConst::Set);
}

void BindClicks(ScriptApi& api) {
    api.Class<NodeBase>("NodeBase");
    api.Class<TextNode, NodeBase>("TextNode").Property("text", &TextNode::text);
    api.Class<HyperlinkNode, TextNode>("HyperlinkNode").Property("link", &HyperlinkNode::link);
    // Callback and event both carry a NodeBase, which has no members of its own in script. A
    // listener that wants `link` must therefore work with the node as a HyperlinkNode.
    api.Callback<void(Ref<NodeBase>)>("NodeAction");
    BindSceneEvent<Ref<NodeBase>>(api, "NodeEvent");
    BindComponent<SymbolTextEvent>(api, "SymbolTextEvent").Property("OnClick", &SymbolTextEvent::OnClick);
}

}  // namespace

void BindRichText(ScriptApi& api) {
    BindLabels(api);
    BindClicks(api);
}
