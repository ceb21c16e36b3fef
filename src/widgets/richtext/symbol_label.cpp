/*
 * Keeps a rolling list of parsed chunks, numbering the nodes of each through `userdata` so that
 * old chunks can be dropped whole.
 */
#include "widgets/richtext/symbol_label.h"

#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "widgets/richtext/text_parser.h"

namespace QEL {

void SymbolLabel::Describe(engine::TypeBuilder<SymbolLabel>& type) {
    type.Base<SymbolText>().Field("m_MaxElement", &SymbolLabel::m_MaxElement);
}

void SymbolLabel::Append(std::string_view markup) {
    NodeList chunk;
    Parser().parser(*this, markup, CreateConfig(), chunk);
    if (chunk.empty()) return;
    chunk.back()->setNewLine(true);

    // The render items point into nodes, so they must go before any node is erased.
    ClearLayout();
    const int last = mNodeList.empty() ? 0 : mNodeList.back()->userdata.As<int>();
    std::erase_if(mNodeList, [&](const std::unique_ptr<NodeBase>& node) {
        // With a limit of 30 and `last` at 40, chunks up to 10 go and 11 to 40 stay.
        return last - node->userdata.As<int>() >= m_MaxElement;
    });
    for (std::unique_ptr<NodeBase>& node : chunk) {
        node->userdata = last + 1;
        mNodeList.push_back(std::move(node));
    }
    MarkLayoutDirty();
}

void SymbolLabel::SetText(std::string_view) {
    throw engine::InvalidOperationError("A SymbolLabel does not support setting \"text\": use Append");
}

}  // namespace QEL
