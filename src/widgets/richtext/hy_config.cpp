/*
 * Turns a link's text into plain display text and applies its "#" codes to the node as it goes.
 * Since the node has one style, the last code of a kind wins, wherever it stands. The position is
 * never set back, so an object serves for one parse.
 */
#include "widgets/richtext/hy_config.h"

#include "widgets/richtext/color_const.h"
#include "widgets/richtext/markup_readers.h"
#include "widgets/richtext/pools.h"
#include "widgets/richtext/text_node.h"

namespace QEL {

void HyConfig::BeginParser() {
    const PD<std::string> shown = Pool::GetSB();
    while (m_position < m_text.size()) {
        if (m_text[m_position] == '#') {
            const size_t letter = ++m_position;
            // A lone "#" at the end is dropped.
            if (letter == m_text.size()) break;
            ReadCode();
            // An unmoved position means no code was read, so the letter is printed without its
            // "#". "##" thus prints one "#", and "#Rhi" prints "hi".
            if (m_position != letter) continue;
        }
        shown.value += m_text[m_position++];
    }
    m_node.text = shown.value;
}

void HyConfig::ReadCode() {
    const char letter = m_text[m_position];
    switch (letter) {
        case 'c':
            // The `Tools` readers get the position to advance, so these cases return before the
            // step at the end.
            m_node.d_color = Tools::ParserColorName(m_text, m_position, m_node.d_color, m_colorNameEnds);
            return;
        case 's':
            if (const auto size = Tools::ParserFloat(m_text, m_position, 3))
                m_node.d_fontSize = static_cast<int>(*size);
            return;
        case 'f':
            if (const auto font = Tools::ParserFontName(m_text, m_position)) m_node.d_font = font;
            return;
        case 'n': m_node.SetConfig(m_startConfig); break;
        case 'u': m_node.d_bUnderline = !m_node.d_bUnderline; break;
        case 'e': m_node.d_bStrickout = !m_node.d_bStrickout; break;
        default:
            if (std::string_view("RGBKYWP").find(letter) == std::string_view::npos) return;
            m_node.d_color = ColorConst::OfCode(letter);
    }
    ++m_position;
}

}  // namespace QEL
