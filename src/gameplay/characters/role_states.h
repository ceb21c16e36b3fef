#pragma once

#include "gameplay/characters/common_states.h"

/// Until the player's first drag, or a friend's birth. Nobody attacks a role that waits.
class RoleFreeState : public FreeState {};

/// The player walks where it is steered and takes up whatever work is in reach. A friend keeps its slot in
/// the formation, or marches on the portal while the warning zone holds an enemy.
class RoleFollowState : public FollowState {
public:
    void Execute() override;

private:
    void ExecuteAsPlayer();
    void ExecuteAsFriend();
    bool TryLumber();
    void KeepFormation();
};

/// The player chops a tree.
class RoleLumberState : public AttackState {
public:
    EnumAIState StateID() const override { return EnumAIState::kLumber; }
    void Execute() override;
};

/// The player strikes what is in reach as it is steered; a friend goes after the nearest foe.
class RoleFightState : public AttackState {
public:
    EnumAIState StateID() const override { return EnumAIState::kFight; }
    void Execute() override;

private:
    void ExecuteAsPlayer();
    void ExecuteAsFriend();
};

/// The player's body stays.
class RoleDeadState : public DeadState {
private:
    void RemoveBody() override;
};
