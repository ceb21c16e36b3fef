#pragma once

#include "widgets/richtext/symbol_text.h"

namespace QEL {

/// A rich text for logs and chat: markup is appended in chunks, each on lines of its own, and old chunks fall
/// off. A chunk keeps the style that the label had when it came.
class SymbolLabel : public SymbolText {
public:
    static void Describe(engine::TypeBuilder<SymbolLabel>& type);

    /// Markup that yields no nodes changes nothing.
    void Append(std::string_view markup);
    /// How many chunks are kept besides the newest.
    int MaxElement() const { return m_MaxElement; }
    void SetMaxElement(int count) { m_MaxElement = count; }

    /// Throws `InvalidOperationError`.
    void SetText(std::string_view text) override;

private:
    void UpdateByTextDirty() override {}

    int m_MaxElement = 30;
};

}  // namespace QEL
