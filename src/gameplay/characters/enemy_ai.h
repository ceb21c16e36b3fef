#pragma once

#include "gameplay/characters/ai_base.h"

/// The state machine of an enemy. It starts in `kFree`, out of which only the portal sends it.
class EnemyAI : public AIBase {
public:
    explicit EnemyAI(AICharacter& character);

    /// Hits the fence in its way, else the character it fights, else the building.
    void OnAttackDamage() override;
};
