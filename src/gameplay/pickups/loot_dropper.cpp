#include "gameplay/pickups/loot_dropper.h"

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

// Both report what is missing, and name the loot as `kind`.

bool HasTemplates(const LootDropper::Templates& templates, const std::string& kind) {
    if (templates.empty()) Log::TAM("掉落" + kind + "列表未配置！！！");
    return !templates.empty();
}

Shared<Template> PickTemplate(const LootDropper::Templates& templates, const std::string& kind) {
    if (!HasTemplates(templates, kind)) return nullptr;
    const Shared<Template>& picked = PickRandom(templates);
    if (!picked) Log::TAM("掉落" + kind + "资源为空！！！");
    return picked;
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

void LootDropper::DropProps(const Vec3& forward) const {
    switch (dropType) {
        case EnumDropType::kCoin: return DropCoin();
        case EnumDropType::kDouble: return DropDouble();
        case EnumDropType::kSingleCoin: return DropSingleCoin(forward);
    }
}

void LootDropper::DropCoin() const {
    const std::string kind = "金币";
    if (!HasTemplates(dropCoins, kind)) return;
    for (int i = 0; i < dropValue; ++i) {
        const Shared<Template> heap = PickTemplate(dropCoins, kind);
        if (!heap) return;
        const float angle = Random::Shared().Range(0.f, 360.f);
        const float distance = Random::Shared().Range(0.f, dropRange);
        const Vec3 point = PositionOf(*this) + AngleAxis(angle, kUp) * (kForward * distance);
        LevelPool::Spawn(heap, LandingPoint(point, distance)).GetComponent<PropsCoin>()->PlayDrop();
    }
}

void LootDropper::DropDouble() const {
    const Shared<Template> multiplier = PickTemplate(dropDoubles, "翻倍");
    if (!multiplier) return;
    SceneObject& dropped = LevelPool::Spawn(multiplier, PositionOf(*this), GetTransform().Rotation());
    dropped.GetComponent<PropsDouble>()->SetDouble(dropValue);
}

void LootDropper::DropSingleCoin(const Vec3& forward) const {
    const Shared<Template> coin = PickTemplate(dropCoins, "单独金币");
    if (!coin) return;
    const float halfFan = static_cast<float>(dropAngleRange) / 2;
    for (int i = 0; i < dropValue; ++i) {
        const Vec3 direction = AngleAxis(Random::Shared().Range(-halfFan, halfFan), kUp) * forward;
        SceneObject& dropped = LevelPool::Spawn(coin, PositionOf(*this) + kUp * dropInitHeight);
        dropped.GetComponent<PropsSingleCoin>()->Drop(direction);
    }
}

Vec3 EnemyDropComponent::LandingPoint(const Vec3& point, float /*distance*/) const {
    return Navigation::SamplePosition(point, kSnapDistance).value_or(point);
}
