#include "bindings/adaptors/script_runtime_helper.h"
#include "engine/scene/scene_object.h"
#include "engine/script/script_api.h"
#include "scripthost/base_creature.h"

using namespace engine;

namespace {

/// Forwards the seven component operations. The host's own are all empty, so there is nothing to fall back
/// on.
template <class Base, ScriptOverride::Reentry kOfBeginAndRemoved>
class EntityAdaptor : public Base, public ScriptAdaptor {
public:
    void OnActivated() override { Forward(m_onActivated); }
    void OnBegin() override { Forward(m_onBegin); }
    void OnFrame() override { Forward(m_onFrame); }
    void OnDeactivated() override { Forward(m_onDeactivated); }
    void OnRemoved() override { Forward(m_onRemoved); }
    void OnLateFrame() override { Forward(m_onLateFrame); }
    void OnPhysicsStep() override { Forward(m_onPhysicsStep); }
    std::string ToString() const override { return ScriptAdaptor::ToString(); }

private:
    ScriptOverride m_onFrame{"OnFrame"};
    ScriptOverride m_onLateFrame{"OnLateFrame"};
    ScriptOverride m_onPhysicsStep{"OnPhysicsStep"};
    ScriptOverride m_onActivated{"OnActivated"};
    ScriptOverride m_onDeactivated{"OnDeactivated"};
    ScriptOverride m_onBegin{"OnBegin", kOfBeginAndRemoved};
    ScriptOverride m_onRemoved{"OnRemoved", kOfBeginAndRemoved};
};

using ComponentLikeEntityAdaptor = EntityAdaptor<ComponentLikeEntity, ScriptOverride::Free>;

class BaseCreatureAdaptor final : public EntityAdaptor<BaseCreature, ScriptOverride::Guarded> {
public:
    void RemoveSelf() override { Forward(m_removeSelf); }
    void KillSelf() override { Forward(m_killSelf); }
    void HandleDamage(double damage, const std::string& desc, IAttackable* attack, EnumDamageType damageType,
                      int skillType) override {
        Forward(m_handleDamage, damage, desc, dynamic_cast<BaseCreature*>(attack), damageType, skillType);
    }
    void Death() override { Forward(m_death); }
    void Rec() override { Forward(m_rec); }

private:
    ScriptOverride m_removeSelf{"RemoveSelf", ScriptOverride::Free};
    ScriptOverride m_killSelf{"KillSelf", ScriptOverride::Free};
    ScriptOverride m_handleDamage{"HandleDamage", ScriptOverride::Free};
    ScriptOverride m_death{"Death", ScriptOverride::Free};
    ScriptOverride m_rec{"Rec", ScriptOverride::Free};
};

}  // namespace

void BindEntityAdaptors(ScriptApi& api) {
    api.Extensible<ComponentLikeEntity, ComponentLikeEntityAdaptor>("ComponentLikeEntity")
        .Field("enable", &ComponentLikeEntity::enable)
        .Field("needUpdate", &ComponentLikeEntity::needUpdate)
        .Field("transform", &ComponentLikeEntity::transform)
        .Script("void OnActivated() {}")
        .Script("void OnBegin() {}")
        .Script("void OnFrame() {}")
        .Script("void OnPhysicsStep() {}")
        .Script("void OnLateFrame() {}")
        .Script("void OnDeactivated() {}")
        .Script("void OnRemoved() {}");

    api.Enum<EnumDamageType>("EnumDamageType", {{"KNormal", EnumDamageType::KNormal}});
    api.Extensible<BaseCreature, BaseCreatureAdaptor, ComponentLikeEntity>("BaseCreature")
        .Property("SelfGo", &BaseCreature::SelfGo)
        .Property("SelfTrans", &BaseCreature::SelfTrans)
        .Field("AtkCdTime", &BaseCreature::AtkCdTime)
        .Field("IsAlive", &BaseCreature::IsAlive)
        .Field("IsLaydown", &BaseCreature::IsLaydown)
        .Field("IsInvincible", &BaseCreature::IsInvincible)
        .Field("IsInAir", &BaseCreature::IsInAir)
        .Field("CurFloatTime", &BaseCreature::CurFloatTime)
        .Field("RecCDTime", &BaseCreature::RecCDTime)
        // Creatures that aim at each other form a cycle, which the collector frees only on the script side.
        .Script("array<BaseCreature@> TargetsInAtk;")
        .Script("BaseCreature@ CurAtkableTarget;")
        .Script("void RemoveSelf() {}")
        .Script("void KillSelf() {}")
        .Script(
            "void HandleDamage(double damage, const string&in desc, BaseCreature@ attack, "
            "EnumDamageType damageType, int skillType) {}")
        .Script("void Death() {}")
        .Script("void Rec() {}");
}
