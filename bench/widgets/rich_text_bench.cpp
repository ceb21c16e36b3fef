#include <algorithm>

#include <fmt/core.h>

#include "engine/core/utf8.h"
#include "engine/render/register_types.h"
#include "engine/scene/register_types.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/register_types.h"
#include "support/frame_benchmark.h"
#include "support/scratch_folder.h"
#include "widgets/richtext/register_types.h"
#include "widgets/richtext/symbol_label.h"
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
        auto& label = SceneObject::Create("Label", &Root()).AddComponent<SymbolText>();
        label.GetRectTransform().SetSizeDelta({690, 400});
        label.SetText(markup);
        return label;
    }

    Transform& Root() { return m_canvas.GetTransform(); }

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

/// A piece of markup that jitters across a box of its own, the `index`th of its kind.
std::string JitteringPiece(std::string_view kind, int index) {
    const int box = index + 1;
    if (kind == "text") return fmt::format("<offset x={}>ab", box);
    if (kind == "lines") return fmt::format("<offset x={}>#tab#t", box);
    if (kind == "sprites") return fmt::format("<sprite n=coin w=12 x={}>", box);
    if (kind == "emoji") return fmt::format("<face n=1 w=12 x={}>", box);
    if (kind == "links") return fmt::format("<offset x={0}><hy t=ab l=l{0}>", box);
    // Text flows around each placed sprite, which sits at the start of a line of its own.
    return fmt::format("<RectSprite n=coin w=30 h=30 px=0 py={} x={}>#z40the words beside it\n", 40 * index,
                       box);
}

std::string JitteringPieces(std::string_view kind, int count) {
    std::string markup;
    for (int i = 0; i < count; ++i) markup += JitteringPiece(kind, i);
    return markup;
}

/// Reports the time that each piece took, which stays the same when the work grows as the pieces do.
void CountPieces(benchmark::State& state, int64_t pieces) {
    state.counters["per_piece"] = {
        static_cast<double>(pieces),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

/// With repetitions, also the least of them, which other work on the machine cannot lengthen.
void WithLeast(benchmark::internal::Benchmark* benchmark) {
    benchmark->ComputeStatistics("least", [](const std::vector<double>& times) {
        return times.empty() ? 0 : std::ranges::min(times);
    });
}

/// 100, 1,000 and 10,000 pieces.
void TenfoldPieces(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Apply(WithLeast);
}

/// Parses, lays out and meshes that many pieces of one kind, each with a jitter box of its own, so that each
/// needs a draw object of its own.
void RichTextJitter(benchmark::State& state, std::string_view kind) {
    Stage stage;
    SymbolText& label = stage.AddLabel(JitteringPieces(kind, static_cast<int>(state.range())));
    stage.world.Step(0);
    for (auto _ : state) {
        label.SetTextDirty();
        stage.world.Step(0);
    }
    CountPieces(state, state.range());
}
BENCHMARK_CAPTURE(RichTextJitter, text, "text")->Apply(TenfoldPieces);
BENCHMARK_CAPTURE(RichTextJitter, lines, "lines")->Apply(TenfoldPieces);
BENCHMARK_CAPTURE(RichTextJitter, sprites, "sprites")->Apply(TenfoldPieces);
BENCHMARK_CAPTURE(RichTextJitter, emoji, "emoji")->Apply(TenfoldPieces);
BENCHMARK_CAPTURE(RichTextJitter, links, "links")->Apply(TenfoldPieces);
BENCHMARK_CAPTURE(RichTextJitter, placed, "placed")->Apply(TenfoldPieces);

/// Shows one text of that many jittering words after another, each in boxes of their own, as a label that
/// shows the latest message does: the draw objects of one text are given back and others made.
void RichTextReplace(benchmark::State& state) {
    const int count = static_cast<int>(state.range());
    const std::string first = JitteringPieces("text", count);
    std::string second;
    for (int i = count; i < 2 * count; ++i) second += JitteringPiece("text", i);
    Stage stage;
    SymbolText& label = stage.AddLabel(first);
    stage.world.Step(0);
    bool isFirst = false;
    for (auto _ : state) {
        label.SetText((isFirst = !isFirst) ? second : first);
        stage.world.Step(0);
    }
    CountPieces(state, count);
}
BENCHMARK(RichTextReplace)->Apply(TenfoldPieces);

/// Meshes that many jittering words again, as a link's hover does, without laying them out.
void RichTextHover(benchmark::State& state) {
    Stage stage;
    SymbolText& label =
        stage.AddLabel("#hHelp{help}#h" + JitteringPieces("text", static_cast<int>(state.range())));
    stage.world.Step(0);
    NodeBase& link = *label.Nodes().front();
    for (auto _ : state) {
        link.onMouseEnter();
        stage.world.Step(0);
        link.onMouseLeave();
        stage.world.Step(0);
    }
    CountPieces(state, 2 * state.range());
}
BENCHMARK(RichTextHover)->Apply(TenfoldPieces);

/// Appends 4 KB messages of 250 words, each jittering across a box of its own, to a chat log that keeps 30
/// besides the newest, once that many came before.
void RichTextChat(benchmark::State& state, std::string_view kind) {
    constexpr int kPieces = 250;
    std::vector<std::string> messages(64);
    for (int i = 0; i < kPieces * static_cast<int>(messages.size()); ++i)
        messages[i / kPieces] += JitteringPiece(kind, i);
    Stage stage;
    auto& log = SceneObject::Create("Log", &stage.Root()).AddComponent<SymbolLabel>();
    log.GetRectTransform().SetSizeDelta({690, 400});
    size_t next = 0;
    const auto append = [&] { log.Append(messages[next++ % messages.size()]); };
    for (int64_t i = 0; i < state.range(); ++i) append();
    stage.world.Step(0);
    for (auto _ : state) {
        append();
        stage.world.Step(0);
    }
}
void ChatLengths(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(31)->Arg(310)->Arg(3100)->Unit(benchmark::kMillisecond)->Apply(WithLeast);
}
BENCHMARK_CAPTURE(RichTextChat, text, "text")->Apply(ChatLengths);
BENCHMARK_CAPTURE(RichTextChat, lines, "lines")->Apply(ChatLengths);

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
