/*
 * Runs the two states in which the player pays out coins. Each frame a state first checks that its
 * work still exists and falls back to following if not, then pays if it can, moves the player and
 * lets the coin sound stop when due. Coins are deducted when the payment is made, while the
 * building step or the new soldier usually waits for a landing callback of the shared coin flight.
 * That flight belongs to a tween rather than to the state, so it outlasts a state change.
 */
#include "gameplay/characters/spending_states.h"

#include "gameplay/buildings/barracks.h"
#include "gameplay/buildings/build_point.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/util/placement.h"

using namespace engine;

namespace {

/// The point at `t` of an arc that is half as high as it is long.
Vec3 PointOnArc(const Vec3& from, const Vec3& to, float t) {
    // At t = 0.5 over a distance of 4 the sine is 1, which puts the point 2 above the middle of
    // the line.
    return LerpUnclamped(from, to, t) + kUp * (std::sin(t * kPi) * glm::distance(from, to) / 2);
}

}  // namespace

void SpendingState::Enter() {
    AIState::Enter();
    Silence();
}

void SpendingState::Exit() {
    AIState::Exit();
    m_sound.RunOut();
}

void SpendingState::ThrowCoin(const Vec3& destination, float delay, float duration,
                              std::function<void()> landed) {
    const CharacterAttributes& own = entity->Attributes();
    m_sound.PlayFor(own.useCoinAudio, own.useCoinVolume, delay + duration);

    const Ref<LevelMgr> level = LevelMgr::Instance();
    const Ref<SceneObject> coin = level->PopCoin();
    const auto fly = [coin, source = coin->GetTransform().Position(), destination](float t) {
        // Below 0 the coin is still waiting. The unclamped interpolation would otherwise carry it
        // backwards past its source.
        if (coin && t >= 0) coin->GetTransform().SetPosition(PointOnArc(source, destination, t));
    };
    const auto land = [level, coin, landed = std::move(landed)] {
        level->PushCoin(coin);
        if (landed) landed();
    };
    // The delay is the negative part of the range: with a delay of 0.2 and a duration of 0.5 the
    // number runs from -0.4 to 1 in 0.7 seconds, and at an even pace passes 0 after 0.2. A
    // duration of 0 starts at 1, which avoids the division.
    Tweens::Number(duration > 0 ? -delay / duration : 1, 1, delay + duration, fly)
        .OnComplete(land)
        .SetTarget(level);
}

bool RoleBuildState::HasWork(AICharacter& player) {
    player.Attributes().UpdateBuildTargets();
    return !player.Attributes().buildTargets.empty();
}

void RoleBuildState::Execute() {
    SpendingState::Execute();
    // HasWork also refreshes the build targets, so it must run before the front one is read.
    if (!HasWork(*entity)) return entity->ChangeState(EnumAIState::kFollow);
    BuildPoint& site = *entity->Attributes().buildTargets.front();
    if (CanSpendInto(site)) SpendCoin(site);
    entity->UpdateMove(Time::Delta());
    m_sound.StopIfDue();
}

bool RoleBuildState::CanSpendInto(const BuildPoint& site) const {
    const CharacterAttributes& own = entity->Attributes();
    return site.UseCoin() < site.buildCoin && own.coin >= 1 &&
           Time::Now() - m_useCoinTime >= own.useCoinInterval;
}

void RoleBuildState::SpendCoin(BuildPoint& site) {
    m_useCoinTime = Time::Now();
    --entity->Attributes().coin;
    // Counted at the throw, not at the landing, so that CanSpendInto includes coins still in the
    // air and never sends more than the price.
    site.SetUseCoin(site.UseCoin() + 1);
    if (site.buildCoin < 2) return site.UpdateBuilding();
    // The site may be gone by the time the coin lands, so the callback holds a Ref and tests it.
    ThrowCoin(site.CoinTarget(), 0, entity->Attributes().useCoinDuration, [paid = Ref(site)] {
        if (paid) paid->UpdateBuilding();
    });
}

bool RoleRecruitState::HasWork(const AICharacter& player) {
    const Ref<Barracks>& barracks = player.Attributes().recruitTarget;
    return barracks && barracks->isEnableAttacked && barracks->IsAlive();
}

void RoleRecruitState::Execute() {
    SpendingState::Execute();
    if (!HasWork(*entity)) return entity->ChangeState(EnumAIState::kFollow);
    entity->UpdateMove(Time::Delta());
    const CharacterAttributes& own = entity->Attributes();
    if (own.coin >= own.recruitTarget->recruitCoin) entity->StartAttack(PositionOf(*own.recruitTarget));
    m_sound.StopIfDue();
}

void RoleRecruitState::RecruitSoldier() {
    CharacterAttributes& own = entity->Attributes();
    if (!own.recruitTarget || own.coin < own.recruitTarget->recruitCoin) return;
    const Barracks& barracks = *own.recruitTarget;
    // The position and rotation are copied, so the callback does not need the barracks later. The
    // std::function type is what lets the loop below choose between it and nullptr.
    const std::function<void()> bringOut = [position = barracks.bornPoint->Position(),
                                            rotation = barracks.bornPoint->Rotation()] {
        LevelMgr::Instance()->BornFriend(position, rotation);
    };
    own.coin -= barracks.recruitCoin;

    const int count = std::min(barracks.recruitCoinCount, barracks.recruitCoin);
    // The soldier is paid for, even if there is no coin to show.
    if (count <= 0) return bringOut();
    const Vec3 roof = PositionOf(barracks) + kUp * barracks.recruitCoinHeight;
    // The price and the coins shown can differ: a price of 5 with a coin count of 3 takes 5 coins
    // but throws 3, at 0, 1 and 2 intervals, and the third brings out the soldier.
    for (int index = 0; index < count; ++index) {
        ThrowCoin(roof, barracks.recruitCoinInterval * static_cast<float>(index),
                  barracks.recruitCoinDuration, index == count - 1 ? bringOut : nullptr);
    }
}
