#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "widgets/richtext/markup_readers.h"
#include "widgets/richtext/node_base.h"
#include "widgets/richtext/tag_attributes.h"

namespace QEL {

/// Turns markup, as docs/formats/rich_text.md describes it, into nodes. It takes any text: a malformed code
/// is printed, and a bad tag is logged on the console and dropped. Nothing but its tags survives a call.
class TextParser {
public:
    using Config = QEL::Config;
    using TagHandler = std::function<void(std::string_view tag, const TagAttributes& attributes)>;

    TextParser();
    TextParser(const TextParser&) = delete;
    TextParser& operator=(const TextParser&) = delete;

    /// Appends the nodes of `text`, which begins in the style `config`.
    void parser(Owner& owner, std::string_view text, const Config& config, NodeList& nodes);

    /// Adds or replaces a tag with attributes. Its name ends in the space that follows it. What the handler
    /// throws is logged.
    void Reg(const std::string& type, TagHandler fun);

    /// Reads "#rrggbb", "#rrggbbaa" or a colour's name.
    static engine::Color ParserColorName(std::string_view name, const engine::Color& fallback);

private:
    /// Runs with the position on its letter. Whatever it does not step past is printed.
    using CodeHandler = void (TextParser::*)();

    void Clear();
    void ReadNext();
    void ReadCode();
    void ReadTag();
    /// Closes the run of text that has been collected.
    void save(bool isNewLine);
    void saveHy(std::string_view text);

    template <class T>
    T& CreateNode() {
        NodeBase& node = *d_nodeList->emplace_back(std::make_unique<T>());
        node.Reset(*mOwner, currentConfig.anchor);
        return static_cast<T&>(node);
    }

    template <class T>
    T& CreateStyledNode() {
        T& node = CreateNode<T>();
        node.SetConfig(currentConfig);
        return node;
    }

    /// Changes the style for the text that follows.
    template <class T>
    void Change(T& setting, const T& value);
    /// Changes it for the run being collected as well.
    template <class T>
    void ChangeWithRun(T& setting, const T& value);
    /// Steps past the letter, and past a digit from 1 to `count` after it, which it answers less one.
    std::optional<int> ReadChoice(int count);

    template <bool Config::*flag>
    void ParserToggle();
    void ParserSureColor();
    void ParserFontColor();
    void ParserFontColorS();
    void ParserFontStyle();
    void ParserFont();
    void ParserFontSize();
    void ParserDynSpeed();
    void ParserRestore();
    void ParserRestoreColor();
    void ParserNewLine();
    void ParserFormatting();
    void ParserLineAlignment();
    void ParserXYZ();
    void ParserCartoon();
    void ParserHyperlink();
    void ParserOutputChar();

    void RegCodes();
    void RegTag();
    void TagParam(std::string_view name, std::string_view parameter);
    void SpriteTag(const TagAttributes& attributes);
    void FaceTag(const TagAttributes& attributes);
    void RectSpriteTag(const TagAttributes& attributes);
    void HyperlinkTag(const TagAttributes& attributes);
    void PositionTag(const TagAttributes& attributes);
    void OutlineTag(const TagAttributes& attributes);
    void OffsetTag(const TagAttributes& attributes);

    std::array<CodeHandler, 128> OnFuns{};
    std::map<std::string, std::function<void(std::string_view parameter)>, std::less<>> TagFuns;
    TagAttributes m_attributes;

    Owner* mOwner = nullptr;
    NodeList* d_nodeList = nullptr;
    std::string m_markup;
    Tools::NextOf m_tagEnds{'>'};
    Tools::NextOf m_colorNameEnds{']'};
    size_t d_curPos = 0;
    Config startConfig;
    Config currentConfig;
    std::string d_text;
};

}  // namespace QEL
