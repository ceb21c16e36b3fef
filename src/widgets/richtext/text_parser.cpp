/*
 * Walks the markup from front to back, gathers plain characters in d_text and turns them into
 * nodes. ReadNext picks the reader for a line break, a tag or a code, and that reader moves
 * d_curPos on. A node takes its style from currentConfig when it is created, so the order of save
 * and a style change decides which text the change reaches. The state of a parse is set up and
 * cleared by parser, while the tables of codes and tags stay.
 */
#include "widgets/richtext/text_parser.h"

#include "engine/core/console.h"
#include "engine/core/utf8.h"
#include "widgets/richtext/color_const.h"
#include "widgets/richtext/hy_config.h"
#include "widgets/richtext/markup_readers.h"
#include "widgets/richtext/nodes.h"
#include "widgets/richtext/symbol_text_init.h"
#include "widgets/richtext/text_node.h"
#include "widgets/richtext/tools.h"

namespace QEL {
namespace {

constexpr size_t kNowhere = std::string_view::npos;

}  // namespace

TextParser::TextParser() {
    RegCodes();
    RegTag();
}

// Letters in one row share a handler, which can read from the markup at d_curPos which of them it
// was called for.
void TextParser::RegCodes() {
    const std::pair<std::string_view, CodeHandler> codes[] = {
        {"RGBKYW", &TextParser::ParserSureColor},
        {"#", &TextParser::ParserOutputChar},
        {"[", &TextParser::ParserFontColorS},
        {"a", &TextParser::ParserLineAlignment},
        {"b", &TextParser::ParserToggle<&Config::isBlink>},
        {"c", &TextParser::ParserFontColor},
        {"d", &TextParser::ParserFontStyle},
        {"e", &TextParser::ParserToggle<&Config::isStrickout>},
        {"f", &TextParser::ParserFont},
        {"g", &TextParser::ParserRestore},
        {"h", &TextParser::ParserHyperlink},
        {"l", &TextParser::ParserDynSpeed},
        {"m", &TextParser::ParserToggle<&Config::isDyncStrickout>},
        {"n", &TextParser::ParserRestoreColor},
        {"r", &TextParser::ParserNewLine},
        {"s", &TextParser::ParserFontSize},
        {"t", &TextParser::ParserToggle<&Config::isDyncUnderline>},
        {"u", &TextParser::ParserToggle<&Config::isUnderline>},
        {"w", &TextParser::ParserFormatting},
        {"xyz", &TextParser::ParserXYZ},
        {"0123456789", &TextParser::ParserCartoon},
    };
    for (const auto& [letters, handler] : codes) {
        for (const char letter : letters) OnFuns[static_cast<unsigned char>(letter)] = handler;
    }
}

void TextParser::parser(Owner& owner, std::string_view text, const Config& config, NodeList& nodes) {
    // Clearing comes before the font check, so a call without a font leaves the caller's nodes
    // untouched and no old state behind.
    Clear();
    if (!config.font) return engine::Console::Error("TextParser pFont == null");
    mOwner = &owner;
    d_nodeList = &nodes;
    startConfig = currentConfig = config;
    // Every mark of the language is ASCII, so well-formed text can be walked by bytes.
    m_markup = engine::utf8::Repair(text);
    while (d_curPos < m_markup.size()) ReadNext();
    // Text after the last code or break is still in d_text and would be lost without this. The
    // second Clear lets go of the caller's owner and list.
    save(false);
    Clear();
}

void TextParser::Clear() {
    mOwner = nullptr;
    d_nodeList = nullptr;
    m_markup.clear();
    m_tagEnds = Tools::NextOf('>');
    m_colorNameEnds = Tools::NextOf(']');
    d_curPos = 0;
    startConfig = currentConfig = {};
    d_text.clear();
}

void TextParser::ReadNext() {
    switch (m_markup[d_curPos]) {
        case '\n': return ParserNewLine();
        case '<': return ReadTag();
        case '#': return ReadCode();
        default: return ParserOutputChar();
    }
}

void TextParser::ReadCode() {
    // A "#" at the very end prints nothing, and the position now ends the loop in parser.
    if (++d_curPos == m_markup.size()) return;
    const auto letter = static_cast<unsigned char>(m_markup[d_curPos]);
    // Bytes from 128 up belong to longer UTF-8 characters and have no slot in the table. A letter
    // without a handler loses only its "#": "#q" prints "q".
    const CodeHandler handler = letter < OnFuns.size() ? OnFuns[letter] : nullptr;
    handler ? (this->*handler)() : ParserOutputChar();
}

void TextParser::ReadTag() {
    const size_t close = m_tagEnds.In(m_markup, d_curPos);
    // A "<" that is never closed is ordinary text.
    if (close == kNowhere) return ParserOutputChar();
    const std::string_view tag = std::string_view(m_markup).substr(d_curPos + 1, close - d_curPos - 1);
    const size_t separator = tag.find_first_of(" =");
    // The separator stays part of the name, because tags are registered that way: "color=red"
    // splits into "color=" and "red", while "/b" is all name.
    const size_t nameLength = separator == kNowhere ? tag.size() : separator + 1;
    // Tag handlers write to currentConfig directly, so the text before the tag must become a node
    // first to keep its old style.
    save(false);
    TagParam(tag.substr(0, nameLength), tag.substr(nameLength));
    d_curPos = close + 1;
}

void TextParser::save(bool isNewLine) {
    if (!d_text.empty()) {
        CreateStyledNode<TextNode>().text = d_text;
        // A break is normally a flag on the last node. Only when there is no node, or the last one
        // has already ended its line, does an empty line need a LineNode: in "a", break, break,
        // the first break marks the node of "a" and the second adds the LineNode.
        d_text.clear();
    } else if (isNewLine && (d_nodeList->empty() || d_nodeList->back()->isNewLine())) {
        CreateStyledNode<LineNode>();
    }
    if (isNewLine) d_nodeList->back()->setNewLine(true);
}

void TextParser::saveHy(std::string_view text) {
    if (text.empty()) return;
    HyperlinkNode& node = CreateStyledNode<HyperlinkNode>();
    // "shop{12}" gives the link "12" and leaves "shop" as the text. If the closing brace is not
    // the last character, the braces stay in the text and the link stays empty.
    if (const size_t open = text.find('{'); open != kNowhere && text.ends_with('}')) {
        node.link = text.substr(open);
        std::erase_if(node.link, [](char character) { return character == '{' || character == '}'; });
        text = text.substr(0, open);
    }
    HyConfig(text, node, startConfig).BeginParser();
}

template <class T>
void TextParser::Change(T& setting, const T& value) {
    // Setting the same value again must not cut the run into two nodes. Otherwise the run is saved
    // before the assignment, since save styles its node from currentConfig.
    if (setting == value) return;
    save(false);
    setting = value;
}

template <class T>
void TextParser::ChangeWithRun(T& setting, const T& value) {
    // Here the assignment comes first, so the run saved afterwards already has the new value: in
    // "ab#w2cd" both "ab" and "cd" are centred.
    if (std::exchange(setting, value) != value) save(false);
}

std::optional<int> TextParser::ReadChoice(int count) {
    // The digit is answered less one, so "#d3" gives 2. A character out of range is not stepped
    // past and is read next as normal text: "#d7" prints "7". At the end of the text the answer is
    // empty too.
    const int choice = ++d_curPos < m_markup.size() ? m_markup[d_curPos] - '1' : -1;
    if (choice < 0 || choice >= count) return std::nullopt;
    ++d_curPos;
    return choice;
}

template <bool Config::*flag>
void TextParser::ParserToggle() {
    Change(currentConfig.*flag, !(currentConfig.*flag));
    ++d_curPos;
}

void TextParser::ParserOutputChar() {
    // Takes one byte, so a longer UTF-8 character is put together over several calls.
    d_text += m_markup[d_curPos++];
}

void TextParser::ParserNewLine() {
    save(true);
    ++d_curPos;
}

void TextParser::ParserSureColor() {
    Change(currentConfig.fontColor, ColorConst::OfCode(m_markup[d_curPos++]));
}

void TextParser::ParserFontColor() {
    Change(currentConfig.fontColor,
           Tools::ParserColorName(m_markup, d_curPos, currentConfig.fontColor, m_colorNameEnds));
}

void TextParser::ParserFontColorS() {
    --d_curPos;  // The bracket is part of the value.
    ParserFontColor();
}

void TextParser::ParserFontStyle() {
    if (const auto style = ReadChoice(4)) Change(currentConfig.fontStyle, engine::FontStyle{*style});
}

void TextParser::ParserFont() {
    if (const auto font = Tools::ParserFontName(m_markup, d_curPos)) Change(currentConfig.font, font);
}

void TextParser::ParserFontSize() {
    if (const auto size = Tools::ParserFloat(m_markup, d_curPos, 2))
        Change(currentConfig.fontSize, static_cast<int>(*size));
}

void TextParser::ParserDynSpeed() {
    const int speed = Tools::ParserInt(m_markup, d_curPos, 5).value_or(0);
    // A missing number counts as 0, and 0 leaves the speed as it is.
    if (speed > 0) Change(currentConfig.dyncSpeed, speed);
}

void TextParser::ParserRestore() {
    if (!currentConfig.isSame(startConfig)) Change(currentConfig, startConfig);
    ++d_curPos;
}

void TextParser::ParserRestoreColor() {
    // The colour only decides whether anything happens; if it differs, the whole style returns to
    // the start.
    if (currentConfig.fontColor != startConfig.fontColor) Change(currentConfig, startConfig);
    ++d_curPos;
}

void TextParser::ParserFormatting() {
    constexpr std::array kAnchors{Anchor::MiddleLeft, Anchor::MiddleCenter, Anchor::MiddleRight};
    if (const auto choice = ReadChoice(3))
        ChangeWithRun(currentConfig.anchor, kAnchors[static_cast<size_t>(*choice)]);
}

void TextParser::ParserLineAlignment() {
    if (const auto choice = ReadChoice(3)) ChangeWithRun(currentConfig.lineAlignment, LineAlignment{*choice});
}

void TextParser::ParserXYZ() {
    // Read now, because parsing the number moves the position off the letter.
    const char axis = m_markup[d_curPos];
    const float gap = Tools::ParserFloat(m_markup, d_curPos, 3).value_or(0);
    // Without a usable gap no node is made and the run of text is not cut.
    if (gap == 0) return;
    save(false);
    if (axis == 'x') {
        CreateNode<XSpaceNode>().d_offset = gap;
        return;
    }
    const bool takesOwnLine = axis == 'y';
    // For "y" the node before it ends its line and the space ends its own, so the gap stands alone
    // between lines. For "z" neither break is set, and the space joins the current line.
    if (takesOwnLine && !d_nodeList->empty()) d_nodeList->back()->setNewLine(true);
    YSpaceNode& node = CreateNode<YSpaceNode>();
    node.d_offset = gap;
    node.setNewLine(takesOwnLine);
}

void TextParser::ParserCartoon() {
    // The longest number is tried first. If only 12 is known, "#123" fails with 123, shows 12 and
    // prints the "3". If nothing matches, the position has not moved and the digits are printed.
    for (size_t digits = 3; digits > 0; --digits) {
        // The number is read from behind the given position, which elsewhere is the code's letter;
        // here the digit itself is the letter, so it starts one earlier.
        size_t position = d_curPos - 1;
        const int number = Tools::ParserInt(m_markup, position, digits).value_or(-1);
        const engine::Shared<const Cartoon> cartoon = Tools::GetCartoon(std::to_string(number));
        if (!cartoon) continue;
        d_curPos = position;
        save(false);
        CreateStyledNode<CartoonNode>().Show(cartoon);
        return;
    }
}

void TextParser::ParserHyperlink() {
    constexpr std::string_view kEnd = "#h";
    const size_t first = d_curPos + 1, end = m_markup.find(kEnd, first);
    // Without a closing "#h" the position stays on the letter, so "#hshop" prints "hshop".
    if (end == kNowhere) return;
    save(false);
    saveHy(std::string_view(m_markup).substr(first, end - first));
    d_curPos = end + kEnd.size();
}

}  // namespace QEL
