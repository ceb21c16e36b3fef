#pragma once

#include <functional>

#include "gameplay/characters/ai_base.h"
#include "gameplay/characters/coin_sound.h"

class BuildPoint;

/// A state in which the player pays, and coins fly from its HUD. Flights go on after the state is left.
class SpendingState : public AIState {
public:
    void Enter() override;
    void Exit() override;

    void Silence() { m_sound.Stop(); }

protected:
    /// Sends one coin on an arc to `destination`. It waits at the HUD for `delay`, then flies for `duration`.
    void ThrowCoin(const engine::Vec3& destination, float delay, float duration,
                   std::function<void()> landed);

    CoinSound m_sound;
};

/// The player pours coins, one by one, into the site it entered first.
class RoleBuildState : public SpendingState {
public:
    /// Whether the player stands in an unfinished site.
    static bool HasWork(AICharacter& player);

    EnumAIState StateID() const override { return EnumAIState::kBuild; }
    void Execute() override;

private:
    bool CanSpendInto(const BuildPoint& site) const;
    void SpendCoin(BuildPoint& site);

    float m_useCoinTime = 0;  ///< The game time of the last coin.
};

/// The player strikes a barracks for as long as it can pay for another soldier.
class RoleRecruitState : public SpendingState {
public:
    /// Whether the player stands at a barracks that can be struck.
    static bool HasWork(const AICharacter& player);

    EnumAIState StateID() const override { return EnumAIState::kRecruit; }
    void Execute() override;

    /// Pays the whole price. The soldier comes out when the last coin has landed.
    void RecruitSoldier();
};
