#pragma once

#include "gameplay/characters/common_states.h"

/// Stands still, and can be attacked all the same.
class EnemyFreeState : public FreeState {};

/// Walks straight out of the portal, then marches on the nearest barracks, or else on the player.
class EnemyFollowState : public FollowState {
public:
    void Enter() override;
    void Execute() override;

private:
    void WalkOut();
    void March();

    bool m_isOutRadius = false;
    engine::Vec3 m_outPosition;
    float m_outTime = 1;  ///< Seconds after which it gives up a way out that is blocked.
};

/// Attacks a fence that it has walked into before anything else; then characters; then buildings.
class EnemyFightState : public AttackState {
public:
    EnumAIState StateID() const override { return EnumAIState::kFight; }
    void Execute() override;

private:
    /// Where the target stands, while it is worth attacking.
    std::optional<engine::Vec3> TargetPosition() const;
};

/// Leaves its loot as its body goes.
class EnemyDeadState : public DeadState {
private:
    void RemoveBody() override;
};
