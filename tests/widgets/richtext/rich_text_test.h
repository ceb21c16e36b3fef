#pragma once

#include <fmt/core.h>

#include "engine/scene/template.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/ui_test.h"
#include "widgets/richtext/register_types.h"
#include "widgets/richtext/symbol_text.h"
#include "widgets/richtext/symbol_text_init.h"

/// A UI world with the game's emoji. Their sprites are 64 by 64, and emoji "1" is 36 by 36 with four frames.
class RichTextTest : public UiTest {
protected:
    RichTextTest() {
        QEL::RegisterRichTextTypes();
        const auto registry = resolver.Find<engine::Template>("emoji/SymbolTextInit.template.json");
        registry->Root().GetComponent<QEL::SymbolTextInit>()->Begin();
    }

    /// Loads "Label", 100 high at the screen's top left, in a font of size 20.
    template <class Label = QEL::SymbolText>
    Label& Load(float width = 400, std::string_view fields = "", std::string_view components = "") {
        LoadCanvas(fmt::format(R"({{"name": "Label", "components": {{
            "RectTransform": {{"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [{}, 100]}},
            "{}": {{"fontSize": 20 {}}} {}}}}})",
                               width, engine::ShortTypeName(typeid(Label)), fields, components));
        return Get<Label>("Label");
    }

    static QEL::SymbolText& Label() { return Get<QEL::SymbolText>("Label"); }

    void Show(std::string_view markup) {
        Label().SetText(markup);
        Step();
    }

    static const QEL::BaseData& Item(size_t index) {
        const auto items = Label().renderCache().Items();
        if (index >= items.size()) throw std::out_of_range("no such render item");
        return *items[index];
    }

    /// The label's draw objects that are in use, in drawing order.
    static std::vector<engine::Ref<QEL::Draw>> Draws() {
        auto draws = Label().Owner().GetComponentsInChildren<QEL::Draw>();
        std::erase_if(draws, [](const auto& draw) { return !draw->key.source; });
        return draws;
    }

    static std::span<const engine::Vertex> Vertices(size_t draw = 0) {
        return Draws().at(draw)->canvasRenderer().GetMesh().Vertices();
    }
};
