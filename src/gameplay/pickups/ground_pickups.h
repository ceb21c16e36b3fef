#pragma once

#include "engine/motion/tween.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

class AICharacter;

/// Base of the pooled loot that lies out of reach for a moment after its drop, until the player collects it
/// by standing in its trigger.
class GroundPickup : public engine::Component {
private:
    void WhenEnabled() override;
    void WhileInTrigger(engine::Collider& other) override;

    /// Seconds of real time.
    virtual float PickDelay() const = 0;
    virtual void GiveTo(AICharacter& player) = 0;

    engine::Tween m_tween;
    bool m_pickable = false;
};

/// A heap of coins.
class PropsCoin : public GroundPickup {
public:
    static void Describe(engine::TypeBuilder<PropsCoin>& type);

    void PlayDrop() const;

    int coin = 5;
    float dropDuration = 1;  ///< Until it can be picked, and of its drop effect.
    engine::Shared<engine::Template> dropEffect;
    float pickDuration = 1;
    engine::Shared<engine::Template> pickEffect;

private:
    float PickDelay() const override { return dropDuration; }
    void GiveTo(AICharacter& player) override;
};

/// Multiplies the coins that the player carries.
class PropsDouble : public GroundPickup {
public:
    static void Describe(engine::TypeBuilder<PropsDouble>& type);

    int Double() const { return m_double; }
    void SetDouble(int factor);

    engine::Ref<engine::Text> txtDouble;
    float pickDelay = 0.5f;

private:
    float PickDelay() const override { return pickDelay; }
    void GiveTo(AICharacter& player) override;

    int m_double = 1;
};
