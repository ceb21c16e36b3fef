#pragma once

#include "engine/motion/tween.h"
#include "gameplay/pickups/loot_dropper.h"
#include "gameplay/util/health.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class AICharacter;

/// A tree. Felled, it bursts, drops its loot away from the chopper, and grows back.
class Crock : public LootDropper {
public:
    static void Describe(engine::TypeBuilder<Crock>& type);

    /// It stands.
    bool IsEnableBurst() const { return HasHealth(m_curHP); }
    /// Someone has set about chopping it.
    bool IsLumberTarget() const { return m_isLumberTarget; }
    void SetIsLumberTarget(bool claimed) { m_isLumberTarget = claimed; }

    void TakeDamage(const AICharacter& character, float damage);
    void OnReborn();

    engine::Ref<engine::Renderer> meshFilter;  ///< The model, which is what bursts.
    engine::Shared<engine::Template> hitFxTemplate;
    float hitFxHeight = 1;
    engine::Shared<engine::Material> fragmentMaterial;
    int fragmentCount = 20;
    float maxHP = 100;
    float rebornInterval = 3;  ///< Seconds of real time.

private:
    void WhenAwake() override { OnReborn(); }
    engine::Vec3 LandingPoint(const engine::Vec3& point, float distance) const override;

    void Fall(const engine::Vec3& direction);

    float m_curHP = 0;
    bool m_isLumberTarget = false;
    engine::Tween m_tween;
};

/// False also for a tree that is gone.
inline bool IsStanding(const engine::Ref<Crock>& tree) {
    return tree && tree->IsEnableBurst();
}
