#pragma once

#include "gameplay/characters/ai_base.h"
#include "gameplay/util/ref_list.h"

class Crock;
class RoleBuildState;
class RoleRecruitState;

/// The state machine of the player and of the friend soldiers. It starts in `kFree`.
class RoleAI : public AIBase {
public:
    explicit RoleAI(AICharacter& character);

    /// Hits foes, chops trees or pays for a soldier.
    void OnAttackDamage() override;
    void OnRemoved() override;

private:
    void HitFoes();
    void ChopTrees();
    /// Only what the player does is felt in the phone.
    void Vibrate() const;

    std::shared_ptr<RoleBuildState> m_build;
    std::shared_ptr<RoleRecruitState> m_recruit;
    // Kept between hits, which then allocate nothing.
    RefList<Crock> m_crocks;
    RefList<AICharacter> m_enemies;
};
