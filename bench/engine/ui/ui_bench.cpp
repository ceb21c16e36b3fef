/*
 * Measures the UI's work for a frame, with a canvas that stands still and with many that change.
 * `UiFrame` owns the world, the camera and the draw list; a benchmark adds its graphics through
 * the static helpers and then calls `Run`, which steps the world and collects the canvases into
 * the list without drawing it.
 */
#include <benchmark/benchmark.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/scratch_folder.h"

namespace engine {
namespace {

/// A frame of the UI up to the point where the drawing takes over.
class UiFrame {
public:
    UiFrame() {
        // The format is registered first, because the next statement loads a font.
        Font::RegisterFormat();
        Font::SetDefault(
            FolderResolver({support::SourceFolder() / "content"}).Find<Font>("fonts/default.font.json"));
        m_camera.GetTransform().SetPosition({0, 0, -500});
    }

    static SceneObject& AddCanvas() {
        SceneObject& object = SceneObject::Create("Canvas");
        object.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
        object.GetTransform().SetPosition({});
        return object;
    }

    template <class T>
    static T& Add(SceneObject& parent) {
        return SceneObject::Create("Graphic", &parent.GetTransform()).AddComponent<T>();
    }

    void Run() {
        m_world.Step(1 / 60.f);
        // The list is begun anew with the camera's current view before the canvases are submitted
        // to it.
        m_list.Begin(m_camera.WorldToClip(), {m_camera.GetTransform().Position()});
        CanvasSystem::Current().SubmitToCamera(m_camera, m_list);
    }

private:
    // Declared first, since the initializer of `m_camera` already creates an object in the scene.
    World m_world;
    Camera& m_camera = SceneObject::Create("Eye").AddComponent<Camera>();
    DrawList m_list;
};

/// 100 images and 100 texts that do not change.
void UiStillCanvas(benchmark::State& state) {
    UiFrame frame;
    SceneObject& canvas = UiFrame::AddCanvas();
    // Each text is a child of its own image, so the canvas has 100 direct children.
    for (int i = 0; i < 100; ++i)
        UiFrame::Add<Text>(UiFrame::Add<Image>(canvas).Owner()).SetText("Next wave");
    for (auto _ : state) frame.Run();
}
BENCHMARK(UiStillCanvas)->Unit(benchmark::kMicrosecond);

/// 100 bars, each a canvas of its own, that all move and change in every frame.
void UiWorldBars(benchmark::State& state) {
    UiFrame frame;
    std::vector<Image*> fills;
    for (int i = 0; i < 100; ++i) {
        // The inner `Add` makes the background and the outer one the fill on top of it. Only the
        // fill is kept.
        fills.push_back(&UiFrame::Add<Image>(UiFrame::Add<Image>(UiFrame::AddCanvas()).Owner()));
        fills.back()->SetImageType(ImageType::Filled);
    }
    float amount = 0;
    for (auto _ : state) {
        amount = Repeat(amount + 0.01f, 1);
        for (Image* fill : fills) {
            fill->SetFillAmount(amount);
            // Two parents up from the fill, past the background, is the canvas, so the whole bar
            // moves.
            fill->GetTransform().Parent()->Parent()->SetPosition({amount, 0, 0});
        }
        frame.Run();
    }
}
BENCHMARK(UiWorldBars)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
