#include "bindings/adaptors/script_runtime_helper.h"
#include "engine/script/script_api.h"
#include "scripthost/view_binder.h"

using namespace engine;

namespace {

class BehaviourBinderAdaptor final : public BehaviourBinder, public ScriptAdaptor {
public:
    void OnBegin() override {
        if (!Forward(m_onBegin)) BehaviourBinder::OnBegin();
    }
    void OnFrame() override {
        if (!Forward(m_onFrame)) BehaviourBinder::OnFrame();
    }
    void OnPhysicsStep() override {
        if (!Forward(m_onPhysicsStep)) BehaviourBinder::OnPhysicsStep();
    }
    void OnLateFrame() override {
        if (!Forward(m_onLateFrame)) BehaviourBinder::OnLateFrame();
    }
    void OnRemoved() override {
        if (!Forward(m_onRemoved)) BehaviourBinder::OnRemoved();
    }
    void OnShown() override { Forward(m_onShown); }
    void OnHidden() override { Forward(m_onHidden); }

private:
    ScriptOverride m_onBegin{"OnBegin"};
    ScriptOverride m_onFrame{"OnFrame"};
    ScriptOverride m_onPhysicsStep{"OnPhysicsStep"};
    ScriptOverride m_onLateFrame{"OnLateFrame"};
    ScriptOverride m_onRemoved{"OnRemoved"};
    ScriptOverride m_onShown{"OnShown"};
    ScriptOverride m_onHidden{"OnHidden"};
};

class ViewBinderAdaptor final : public ViewBinder, public ScriptAdaptor {
public:
    void OnRemoved() override {
        if (!Forward(m_onRemoved)) ViewBinder::OnRemoved();
    }

private:
    ScriptOverride m_onRemoved{"OnRemoved"};
};

/// A binder belongs to its scene object, so the script object cannot own that adaptor as it owns others. It
/// owns this link to it instead, and is itself owned by the binder.
template <class Binder, class Adaptor>
struct BinderLink final : ScriptAdaptor {
    void AddTo(SceneObject& owner) {
        auto adaptor = std::make_unique<Adaptor>();
        adaptor->Adopt(ILInstance());
        binder = adaptor.get();
        owner.AddComponent(std::move(adaptor));
    }

    Ref<Binder> binder;
};

template <class Link>
ClassBinder<Link> BindLink(ScriptApi& api, const char* name) {
    return api.Extensible<Link, Link>(name)
        .Constructor(&Link::AddTo, "(owner)")
        .Property("binder", &Link::binder);
}

}  // namespace

void BindBinderAdaptors(ScriptApi& api) {
    using Behaviour = BinderLink<BehaviourBinder, BehaviourBinderAdaptor>;
    BindLink<Behaviour>(api, "BehaviourBinder")
        .Method("OnBegin", [](Behaviour& self) { self.binder->BehaviourBinder::OnBegin(); })
        .Method("OnFrame", [](Behaviour& self) { self.binder->BehaviourBinder::OnFrame(); })
        .Method("OnPhysicsStep", [](Behaviour& self) { self.binder->BehaviourBinder::OnPhysicsStep(); })
        .Method("OnLateFrame", [](Behaviour& self) { self.binder->BehaviourBinder::OnLateFrame(); })
        .Method("OnRemoved", [](Behaviour& self) { self.binder->BehaviourBinder::OnRemoved(); })
        .Script("void OnShown() {}")
        .Script("void OnHidden() {}");

    using View = BinderLink<ViewBinder, ViewBinderAdaptor>;
    BindLink<View>(api, "ViewBinder").Method("OnRemoved", [](View& self) {
        self.binder->ViewBinder::OnRemoved();
    });
}
