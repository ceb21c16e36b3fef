/*
 * Fills text labels from a script and touches them as a player would. Types, screen size and
 * default font are set up before the scene loads, then the script writes the texts and listens for
 * clicks, and the touches that follow make it note what they hit.
 */
#include "engine/input/input_feed.h"
#include "engine/platform/screen.h"
#include "engine/render/font.h"
#include "engine/ui/register_types.h"
#include "support/script_test.h"
#include "widgets/richtext/register_types.h"

namespace {

using RichTextBindings = support::ScriptTest;

TEST_F(RichTextBindings, AScriptFillsLabelsAndHearsLinks) {
    engine::RegisterUiTypes();
    QEL::RegisterRichTextTypes();
    engine::Screen::SetSize(100, 100);
    engine::Font::SetDefault(resolver.Find<engine::Font>("fonts/default.font.json"));
    LoadScene(R"([{"name": "Canvas", "components": {"Canvas": {}, "GraphicRaycaster": {}}, "children": [
        {"name": "Title", "components": {"SymbolText": {"raycastTarget": false}}},
        {"name": "Chat", "components": {"SymbolLabel": {}, "SymbolTextEvent": {}}}]}])");
    // The #r breaks the title into two lines of at least 50 each, hence the preferred height of
    // 100.
    RunMain(R"(
        void OnClick(NodeBase@ node) {
            HyperlinkNode@ link = cast<HyperlinkNode>(node);
            Note(link is null ? cast<TextNode>(node).text : link.link);
        }
        void Main() {
            SymbolText@ title = SymbolText::Of(SceneObject::Find("Title"));
            title.minLineHeight = 50;
            title.text = "one#rtwo";
            Check(title.preferredHeight == 100);

            SymbolLabel@ chat = SymbolLabel::Of(SceneObject::Find("Chat"));
            chat.MaxElement = 1;
            chat.Append("gone");
            chat.Append("#hBuy{shop}#h");
            chat.Append("hello");
            try { chat.text = "x"; } catch { Note("refused"); }
            SymbolTextEvent::Of(chat.sceneObject).OnClick.AddListener(OnClick);
        })");
    Step();
    // The touch at 85 is expected on the link, which notes its target "shop", and the one at 50 on
    // the plain text "hello", appended after it.
    for (const engine::Vec2& point : {engine::Vec2(10, 85), engine::Vec2(10, 50)}) {
        engine::InputFeed::BeginTouch(0, point);
        engine::InputFeed::EndTouch(0, point);
        Step(2);
    }
    EXPECT_EQ(TakeNotes(), "refused shop hello");
}

}  // namespace
