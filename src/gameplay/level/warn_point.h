#pragma once

#include "engine/scene/component.h"
#include "gameplay/util/ref_list.h"

class AICharacter;

/// The warning zone: while a living enemy is inside its trigger, the friends march on the portal.
class WarnPoint : public engine::Component {
public:
    bool HasEnemyInWarnRange() const { return !m_enemies.empty(); }

private:
    void EveryFrame() override;
    void WhenTriggerEntered(engine::Collider& other) override;
    void WhenTriggerLeft(engine::Collider& other) override;

    RefList<AICharacter> m_enemies;
};
