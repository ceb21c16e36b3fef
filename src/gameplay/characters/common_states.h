#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "gameplay/characters/ai_base.h"

// What the states of roles and of enemies have in common.

/// Waits for the first order, and then takes up the axe.
class FreeState : public AIState {
public:
    EnumAIState StateID() const override { return EnumAIState::kFree; }
    void Exit() override;
};

/// Walks to an exact place.
class FollowState : public AIState {
public:
    EnumAIState StateID() const override { return EnumAIState::kFollow; }
    void Enter() override;

protected:
    /// Heights are not compared.
    bool HasArrivedAt(const engine::Vec3& place) const;
};

/// Walks no nearer to its target than its weapon needs.
class AttackState : public AIState {
public:
    void Enter() override;

protected:
    /// For those who are not steered: strikes what is in reach, and runs at what is not.
    void Engage(const engine::Vec3& target);
    void StandAndStrike(const engine::Vec3& target);
};

/// Leaves the level's registry and falls. The body stays for the level's `deadDelayTime` after that.
class DeadState : public AIState, public engine::Object {
public:
    EnumAIState StateID() const override { return EnumAIState::kDead; }
    void Enter() override;
    void Execute() override;

protected:
    virtual void RemoveBody();

private:
    std::optional<float> m_deadFinishTime;  ///< The time in this state at which the fall ended.
};
