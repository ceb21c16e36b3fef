#pragma once

#include <string_view>

#include "widgets/richtext/markup_readers.h"

namespace QEL {

class HyperlinkNode;
struct Config;

/// Reads the display text of a "#h" link. A link has one style, so its codes change the whole node.
class HyConfig {
public:
    /// `startConfig` is the style that "#n" returns to.
    HyConfig(std::string_view text, HyperlinkNode& node, const Config& startConfig)
        : m_text(text), m_node(node), m_startConfig(startConfig) {}

    void BeginParser();

private:
    /// Runs with the position on the code's letter, which is printed unless it steps past it.
    void ReadCode();

    std::string_view m_text;
    HyperlinkNode& m_node;
    const Config& m_startConfig;
    size_t m_position = 0;
    Tools::NextOf m_colorNameEnds{']'};
};

}  // namespace QEL
