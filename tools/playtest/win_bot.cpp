/*
 * Decides on one errand, a place and a reach, at every twelfth call of Play, and in the calls
 * between steers a finger along the navigation path until the player is within reach. Decide asks
 * for defence, loot, shopping and chopping in that order, and the first to answer wins. Nothing
 * here strikes, picks up or pays: an errand only brings the player near enough, so its reach
 * matters as much as its place.
 */
#include "playtest/win_bot.h"

#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "gameplay/buildings/barracks.h"
#include "gameplay/buildings/build_point.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/enemy_teleporter.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/pickups/crock.h"
#include "gameplay/pickups/ground_pickups.h"
#include "gameplay/util/placement.h"

using namespace engine;

namespace playtest {
namespace {

using Errand = WinBot::Errand;

// At 30 frames a second a decision stands for 12 / 30 = 0.4 s.
constexpr int kFramesPerDecision = 12;
/// An enemy this near to a barracks must be stopped.
constexpr float kAlarmRange = 7;
/// Nobody works this near to an enemy.
constexpr float kDangerRange = 5;
/// With less of its HP it leaves the fighting to others.
constexpr float kBraveShare = 0.3f;
constexpr float kLootRange = 8;
constexpr float kWholeLevel = 1000;
/// From this near it begins to turn round a corner.
constexpr float kCornerReach = 0.3f;
constexpr int kSoldiersPerBuilding = 2;

template <class T>
RefList<T> Active() {
    return SceneManager::Current().FindComponents<T>();
}

template <class T, class Eligible>
Ref<T> Nearest(const RefList<T>& list, const Vec3& place, Eligible eligible) {
    return FindBest(list, eligible, [&](const T& item) { return glm::distance(place, PositionOf(item)); });
}

Ref<AICharacter> EnemyNear(const Vec3& place, float range) {
    return Nearest(LevelMgr::Instance()->Characters(), place, [&](const AICharacter& other) {
        return other.aiType == EnumAIType::kEnemy && glm::distance(place, PositionOf(other)) <= range;
    });
}

bool IsSafe(const Component& thing) {
    return !EnemyNear(PositionOf(thing), kDangerRange);
}

Errand StrikeAt(const AICharacter& player, const Component& target) {
    // Stopping short of the full range leaves a margin if the target moves: a range of 2 gives a
    // reach of 1.6.
    return {PositionOf(target), player.Attributes().attackRange * 0.8f};
}

Errand StandIn(const Component& owner) {
    const Bounds trigger = owner.GetComponent<Collider>()->WorldBounds();
    // Half the shorter side keeps the stopping circle within the bounds: 4 by 2 gives a reach of
    // 1.
    return {trigger.Center(), std::min(trigger.Size().x, trigger.Size().z) / 2};
}

/// Once the portal is spent there is nothing left to save for, so it joins the fight.
Ref<AICharacter> LastOfTheEnemies(const Vec3& here) {
    const auto portal = EnemyTeleporter::Instance();
    return portal && portal->IsTeleportOver() ? EnemyNear(here, kWholeLevel) : nullptr;
}

std::optional<Errand> Defend(const AICharacter& player) {
    const Vec3 here = PositionOf(player);
    const Ref<AICharacter> attacker = EnemyNear(here, kDangerRange / 2);
    // With a maxHP of 100 this holds below 30. An attacker within 2.5 then sends the player 5
    // straight away from it; with none, the empty answer lets Decide go on to loot.
    if (player.Attributes().curHP < player.Attributes().maxHP * kBraveShare) {
        if (!attacker) return std::nullopt;
        return Errand{here + Normalized(here - PositionOf(*attacker)) * kDangerRange};
    }
    for (const Ref<Barracks>& barracks : Active<Barracks>()) {
        const Ref<AICharacter> raider = EnemyNear(PositionOf(*barracks), kAlarmRange);
        // The raider raises the alarm, but an enemy within 2.5 of the player is struck first.
        if (raider && barracks->IsAlive()) return StrikeAt(player, attacker ? *attacker : *raider);
    }
    const Ref<AICharacter> straggler = LastOfTheEnemies(here);
    return straggler ? std::optional(StrikeAt(player, *straggler)) : std::nullopt;
}

std::optional<Errand> Collect(const AICharacter& player) {
    const Ref<GroundPickup> loot = Nearest(
        Active<GroundPickup>(), PositionOf(player),
        [&](const GroundPickup& pickup) { return Distance(player, pickup) <= kLootRange && IsSafe(pickup); });
    return loot ? std::optional(StandIn(*loot)) : std::nullopt;
}

std::optional<Errand> Chop(const AICharacter& player) {
    const Ref<Crock> tree = Nearest(LevelMgr::Instance()->Crocks(), PositionOf(player), IsSafe);
    return tree ? std::optional(StrikeAt(player, *tree)) : std::nullopt;
}

int PriceLeft(const BuildPoint& site) {
    return site.buildCoin - site.UseCoin();
}

/// What it can pay for now, keeping soldiers and buildings in balance.
Ref<Component> ChooseShop(const AICharacter& player) {
    const LevelMgr& level = *LevelMgr::Instance();
    const int coins = player.Attributes().coin;
    const Ref<BuildPoint> site =
        Nearest(Active<BuildPoint>(), PositionOf(player),
                [](const BuildPoint& open) { return PriceLeft(open) > 0 && IsSafe(open); });
    // One building asks for no soldiers, three ask for 2 * (3 - 1) = 4.
    const int soldiersWanted = kSoldiersPerBuilding * (static_cast<int>(level.Buildings().size()) - 1);
    // With soldiers enough, a site that is still too dear gives null and not a barracks, so the
    // coins are saved for it and Decide falls through to Chop.
    if (site && level.TotalFriends() >= soldiersWanted) return coins >= PriceLeft(*site) ? site : nullptr;
    // One soldier is not worth the walk.
    return Nearest(Active<Barracks>(), PositionOf(player), [&](const Barracks& barracks) {
        return barracks.IsAlive() && coins >= 2 * barracks.recruitCoin;
    });
}

// Looser than ChooseShop, so that a choice lasts while the coins run down: with a recruitCoin of
// 10, it picks a barracks at 20 coins and keeps it until fewer than 10 are left.
bool CanSpendAt(const Ref<Component>& shop, int coins) {
    if (const Ref<BuildPoint> site = shop.As<BuildPoint>())
        return coins > 0 && PriceLeft(*site) > 0 && IsSafe(*site);
    const Ref<Barracks> barracks = shop.As<Barracks>();
    return barracks && barracks->IsAlive() && coins >= barracks->recruitCoin;
}

}  // namespace

void WinBot::Play(const AICharacter& player) {
    // The count goes up after the test, so the very first call decides.
    if (m_frames++ % kFramesPerDecision == 0) m_errand = Decide(player);
    if (m_errand && glm::length(OnGround(m_errand->place - PositionOf(player))) > m_errand->reach) {
        WalkTo(player, *m_errand);
    } else {
        m_finger.Lift();
    }
}

std::optional<Errand> WinBot::Decide(const AICharacter& player) {
    if (auto errand = Defend(player)) return errand;
    if (auto errand = Collect(player)) return errand;
    if (auto errand = Shop(player)) return errand;
    return Chop(player);
}

std::optional<Errand> WinBot::Shop(const AICharacter& player) {
    // The choice outlasts a fight or a detour for loot, and the player does not waver between two
    // shops as their distances change.
    if (!CanSpendAt(m_shop, player.Attributes().coin)) m_shop = ChooseShop(player);
    return m_shop ? std::optional(StandIn(*m_shop)) : std::nullopt;
}

void WinBot::WalkTo(const AICharacter& player, const Errand& errand) {
    const Vec3 here = PositionOf(player);
    const std::vector<Vec3> corners = Navigation::FindWay(here, errand.place);
    if (corners.empty()) return m_finger.Lift();
    Vec3 direction = Normalized(OnGround(corners[0] - here));
    // Aiming at the next one alone could run it squarely into the wall that the corner ends.
    if (corners.size() > 1 && glm::distance(here, corners[0]) < kCornerReach) {
        // Two unit vectors add up to the direction midway between them: east and then north gives
        // northeast.
        direction += Normalized(OnGround(corners[1] - corners[0]));
    }
    m_finger.Steer(direction);
}

}  // namespace playtest
