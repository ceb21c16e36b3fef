/*
 * Turns a dropper's settings into pooled pickups. The drop type selects one of three routes: heaps
 * scattered around the dropper, one multiplier on the spot, or single coins thrown in a fan. Each
 * route picks a random template, spawns a copy and sets its pickup going, and gives up with a log
 * entry when the configuration falls short. The same requirements can be checked ahead of any
 * drop, in which case a template without its pickup throws instead.
 */
#include "gameplay/pickups/loot_dropper.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/template.h"
#include "framework/core/log.h"
#include "gameplay/level/level_pool.h"
#include "gameplay/pickups/ground_pickups.h"
#include "gameplay/pickups/props_single_coin.h"
#include "gameplay/util/pick.h"
#include "gameplay/util/placement.h"

using namespace engine;

namespace {

/// What is logged when a kind of loot has no templates, and when the one picked is empty.
struct Complaints {
    const char* noList;
    const char* emptyEntry;
};

constexpr Complaints kHeapComplaints{"掉落金币列表未配置！！！", "掉落金币资源为空！！！"};
constexpr Complaints kMultiplierComplaints{"掉落翻倍列表未配置！！！", "掉落翻倍资源为空！！！"};
constexpr Complaints kSingleCoinComplaints{"掉落单独金币列表未配置！！！", "掉落单独金币资源为空！！！"};

bool HasTemplates(const LootDropper::Templates& templates, const Complaints& complaints) {
    if (templates.empty()) Log::TAM(complaints.noList);
    return !templates.empty();
}

// Null stands for both an empty list and an empty entry; each has been logged by then, so callers
// just stop.
Shared<Template> PickTemplate(const LootDropper::Templates& templates, const Complaints& complaints) {
    if (!HasTemplates(templates, complaints)) return nullptr;
    const Shared<Template>& picked = PickRandom(templates);
    if (!picked) Log::TAM(complaints.emptyEntry);
    return picked;
}

// A new kind of pickup needs its own specialisation below, or the messages would be formatted with
// a null name.
template <class Pickup>
constexpr const char* kPickupName = nullptr;
template <>
constexpr const char* kPickupName<PropsCoin> = "PropsCoin";
template <>
constexpr const char* kPickupName<PropsDouble> = "PropsDouble";
template <>
constexpr const char* kPickupName<PropsSingleCoin> = "PropsSingleCoin";

template <class Pickup>
std::string LackOf(const Template& loot) {
    return fmt::format("\"{}\" has no {}", loot.Name(), kPickupName<Pickup>);
}

/// The pickup of a new copy of `loot`. A copy without one is taken back at once, and the fault is logged.
template <class Pickup>
Pickup* SpawnPickup(const LootDropper& dropper, const Shared<Template>& loot, const Vec3& position,
                    const Quat& rotation = {}) {
    SceneObject& dropped = LevelPool::Spawn(loot, position, rotation);
    if (auto* pickup = dropped.FindComponent<Pickup>()) return pickup;
    LevelPool::Release(Ref(&dropped));
    Log::Error(fmt::format("{} drops nothing: {}", dropper.Owner().Path(), LackOf<Pickup>(*loot)));
    return nullptr;
}

/// Throws for the first entry of `list` that lacks its pickup.
template <class Pickup>
void CheckPickups(const char* listName, const LootDropper::Templates& list, const char* dropType) {
    for (size_t i = 0; i < list.size(); ++i) {
        // Empty entries are passed over here, because they are logged when a drop picks them.
        if (!list[i] || list[i]->Root().FindComponent<Pickup>()) continue;
        throw ArgumentError(
            fmt::format("{}[{}]: {}, which {} needs", listName, i, LackOf<Pickup>(*list[i]), dropType));
    }
}

}  // namespace

void Describe(EnumBuilder<EnumDropType>& type) {
    type.Member("kCoin", EnumDropType::kCoin)
        .Member("kDouble", EnumDropType::kDouble)
        .Member("kSingleCoin", EnumDropType::kSingleCoin);
}

void LootDropper::Describe(TypeBuilder<LootDropper>& type) {
    type.Base<Component>()
        .Field("dropType", &LootDropper::dropType)
        .Field("dropCoins", &LootDropper::dropCoins)
        .Field("dropDoubles", &LootDropper::dropDoubles)
        .Field("dropRange", &LootDropper::dropRange)
        .Field("dropValue", &LootDropper::dropValue)
        .Field("dropAngleRange", &LootDropper::dropAngleRange)
        .Field("dropInitHeight", &LootDropper::dropInitHeight);
}

// Only single coins use the direction; the other kinds ignore it.
void LootDropper::DropProps(const Vec3& forward) const {
    switch (dropType) {
        case EnumDropType::kCoin: return DropCoin();
        case EnumDropType::kDouble: return DropDouble();
        case EnumDropType::kSingleCoin: return DropSingleCoin(forward);
    }
}

void LootDropper::DropCoin() const {
    // Asked before the loop so that a missing list is logged even when the drop value is 0.
    if (!HasTemplates(dropCoins, kHeapComplaints)) return;
    for (int i = 0; i < dropValue; ++i) {
        // Picked anew for each heap, so one drop can mix templates. An empty pick ends the drop
        // but leaves the heaps already spawned.
        const Shared<Template> heap = PickTemplate(dropCoins, kHeapComplaints);
        if (!heap) return;
        const float angle = Random::Shared().Range(0.f, 360.f);
        const float distance = Random::Shared().Range(0.f, dropRange);
        // The distance is drawn evenly, not the area, so heaps crowd towards the middle: with a
        // range of 3, about half are aimed within 1.5, which is a quarter of the circle.
        const Vec3 point = PositionOf(*this) + AngleAxis(angle, kUp) * (kForward * distance);
        // The derived class has the last word on the spot, since it knows how far a heap may be
        // moved to reach the navigation mesh.
        const PropsCoin* dropped = SpawnPickup<PropsCoin>(*this, heap, LandingPoint(point, distance));
        if (!dropped) return;
        dropped->PlayDrop();
    }
}

void LootDropper::DropDouble() const {
    const Shared<Template> multiplier = PickTemplate(dropDoubles, kMultiplierComplaints);
    if (!multiplier) return;
    PropsDouble* dropped =
        SpawnPickup<PropsDouble>(*this, multiplier, PositionOf(*this), GetTransform().Rotation());
    // Here the drop value is the factor, not a count. It is set on every spawn because a pooled
    // copy keeps the factor of its last use.
    if (dropped) dropped->SetDouble(dropValue);
}

void LootDropper::DropSingleCoin(const Vec3& forward) const {
    // Picked once, so all coins of a throw share a template, unlike heaps.
    const Shared<Template> coin = PickTemplate(dropCoins, kSingleCoinComplaints);
    if (!coin) return;
    // The fan is centred on the forward direction: 90 degrees allow 45 to either side. Converting
    // before the division keeps halves, so 45 gives 22.5 and not 22.
    const float halfFan = static_cast<float>(dropAngleRange) / 2;
    for (int i = 0; i < dropValue; ++i) {
        const Vec3 direction = AngleAxis(Random::Shared().Range(-halfFan, halfFan), kUp) * forward;
        PropsSingleCoin* dropped =
            SpawnPickup<PropsSingleCoin>(*this, coin, PositionOf(*this) + kUp * dropInitHeight);
        if (!dropped) return;
        dropped->Drop(direction);
    }
}

void LootDropper::CheckPickups() const {
    switch (dropType) {
        // The leading colons reach the template function above, which this method's own name would
        // otherwise hide.
        case EnumDropType::kCoin: return ::CheckPickups<PropsCoin>("dropCoins", dropCoins, "kCoin");
        case EnumDropType::kDouble: return ::CheckPickups<PropsDouble>("dropDoubles", dropDoubles, "kDouble");
        case EnumDropType::kSingleCoin:
            return ::CheckPickups<PropsSingleCoin>("dropCoins", dropCoins, "kSingleCoin");
    }
}

Vec3 EnemyDropComponent::LandingPoint(const Vec3& point, float /*distance*/) const {
    // Where no mesh lies within the snap distance the heap stays at the point aimed at, whereas a
    // tree's heap falls back to the tree's own position.
    return Navigation::SamplePosition(point, kSnapDistance).value_or(point);
}
