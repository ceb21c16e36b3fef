#include "bindings/adaptors/script_runtime_helper.h"
#include "engine/script/script_api.h"
#include "scripthost/game_view.h"
#include "scripthost/view_binder.h"

using namespace engine;

namespace {

/// The host's own operations are all empty, so there is nothing to fall back on.
class GameViewAdaptor final : public GameView, public ScriptAdaptor {
public:
    void BindUI() override { Forward(m_bindUI); }
    void BindSingleUI(const Ref<SceneObject>& object) override { Forward(m_bindSingleUI, object); }
    void OnBegin() override { Forward(m_onBegin); }
    std::string ToString() const override { return ScriptAdaptor::ToString(); }

private:
    ScriptOverride m_bindUI{"BindUI"};
    ScriptOverride m_bindSingleUI{"BindSingleUI"};
    ScriptOverride m_onBegin{"OnBegin"};
};

}  // namespace

void BindGameViewAdaptor(ScriptApi& api) {
    api.Extensible<GameView, GameViewAdaptor>("GameView")
        .Constructor(&GameView::UseBinderOf, "(owner)")
        .Field("vb", &GameView::vb)
        .Field("sceneObject", &GameView::sceneObject)
        .Script("object data;")
        .Script("void BindUI() {}")
        .Script("void BindSingleUI(SceneObject@ root) {}")
        .Script("void OnBegin() {}");
}
