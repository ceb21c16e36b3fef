#pragma once

#include <optional>

#include "engine/motion/tween.h"
#include "engine/scene/component.h"

namespace engine {
class RigidBody;
}

class AICharacter;

/// A pooled coin that is thrown out, lands, and then flies into the player: soon if that is near, after a
/// while from anywhere. Its object needs a collider and a rigid body.
class PropsSingleCoin : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<PropsSingleCoin>& type);

    /// Throws it forward and up. It passes through everything until it begins to fall.
    void Drop(const engine::Vec3& forward);

    int coin = 1;
    float minDropSpeed = 5;
    float maxDropSpeed = 9;
    float dropDuration = 1;  ///< Seconds before it can be picked.
    float pickRange = 3;
    float pickDuration = 1;  ///< The longest its flight takes.
    float autoPickTime = 3;

private:
    void WhenAwake() override;
    void EveryPhysicsStep() override;
    void AfterFrame() override;

    bool IsDrawnTo(const AICharacter& player) const;
    void Pick(AICharacter& player);
    void Fly(float t);
    void Disappear();

    engine::Ref<engine::Collider> m_collider;
    engine::Ref<engine::RigidBody> m_rigidbody;
    std::optional<float> m_dropTime;  ///< The game time of the throw, while it is in the air or lies waiting.
    engine::Ref<AICharacter> m_pickTarget;
    engine::Tween m_tweener;
};
