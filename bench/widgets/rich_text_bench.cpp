#include "engine/core/utf8.h"
#include "engine/render/register_types.h"
#include "engine/scene/register_types.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/register_types.h"
#include "support/frame_benchmark.h"
#include "support/scratch_folder.h"
#include "widgets/richtext/register_types.h"
#include "widgets/richtext/symbol_text.h"
#include "widgets/richtext/symbol_text_init.h"

namespace QEL {
namespace {

using namespace engine;

/// A canvas with the game's fonts and emoji.
class Stage {
public:
    Stage() {
        RegisterSceneTypes();
        RegisterRenderTypes();
        RegisterUiTypes();
        RegisterRichTextTypes();
        FolderResolver content({support::SourceFolder() / "content"});
        Font::SetDefault(content.Find<Font>("fonts/default.font.json"));
        Font::SetFallback(content.Find<Font>("fonts/fallback.font.json"));
        content.Find<Template>("emoji/SymbolTextInit.template.json")
            ->Root()
            .GetComponent<SymbolTextInit>()
            ->Begin();
        m_canvas.AddComponent<Canvas>();
    }

    SymbolText& AddLabel(std::string_view markup) {
        auto& label = SceneObject::Create("Label", &m_canvas.GetTransform()).AddComponent<SymbolText>();
        label.GetRectTransform().SetSizeDelta({690, 400});
        label.SetText(markup);
        return label;
    }

    World world;

private:
    SceneObject& m_canvas = SceneObject::Create("Canvas");
};

/// Parses, lays out and meshes that many characters of mixed markup, whose glyphs are cached.
void RichTextBuild(benchmark::State& state) {
    std::string markup;
    while (utf8::Length(markup) < static_cast<size_t>(state.range())) {
        markup +=
            "#YAda#n: the <b>third wave</b> is at the gate #1 bring <sprite n=coin w=24 t=1> to "
            "#h#uthe east tower{tower}#h and <ol c=red>hold on</ol>. 敌人来了，守住兵营。#s20#bHurry up!#g\n";
    }
    Stage stage;
    SymbolText& label = stage.AddLabel(markup);
    stage.world.Step(0);
    for (auto _ : state) {
        label.SetTextDirty();
        stage.world.Step(0);
    }
}
BENCHMARK(RichTextBuild)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

/// 20 labels that blink, jitter, grow an underline and play emoji.
void RichTextFrame(benchmark::State& state) {
    Stage stage;
    for (int i = 0; i < 20; ++i)
        stage.AddLabel("Still #bblinking#b #tunderlined#t #1#2 <offset x=4 y=4>jittering");
    for (int second = 0; second < 2; ++second) stage.world.Step(1);
    support::MeasureFrames(state, stage.world);
}
BENCHMARK(RichTextFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace QEL
