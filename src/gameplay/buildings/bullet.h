#pragma once

#include "engine/scene/component.h"

namespace engine {
class SphereCollider;
}

class AICharacter;

/// A pooled missile that homes in on a character, dead or alive, and falls to the ground when that is gone.
/// Its object needs a sphere collider, which gives its size.
class Bullet : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Bullet>& type);

    void Emit(const engine::Ref<AICharacter>& target, float damage, float speed);
    void OnHitTarget();
    void PlayHitEffect(const engine::Vec3& position) const;
    void Disappear();

    engine::Shared<engine::Template> hitTemplate;

private:
    void WhenStarted() override;
    void EveryFrame() override;

    void Home(float step);
    void Fall(float step);

    engine::Ref<engine::SphereCollider> m_collider;
    engine::Ref<AICharacter> m_target;
    float m_damage = 0;
    float m_speed = 0;
};
