#pragma once

#include <vector>

#include "engine/scene/component.h"

enum class EnumDropType {
    kCoin,        ///< Heaps of coins.
    kDouble,      ///< One multiplier.
    kSingleCoin,  ///< Coins that are thrown out and then fly to the player.
};

void Describe(engine::EnumBuilder<EnumDropType>& type);

/// Base of what leaves loot. A list without templates, an empty entry, or one without the pickup that its
/// kind of loot needs, is reported and drops nothing more.
class LootDropper : public engine::Component {
public:
    using Templates = std::vector<engine::Shared<engine::Template>>;

    static void Describe(engine::TypeBuilder<LootDropper>& type);

    /// Drops the loot of its `dropType`. Single coins fan out around `forward`.
    void DropProps(const engine::Vec3& forward) const;
    void DropCoin() const;
    void DropDouble() const;
    void DropSingleCoin(const engine::Vec3& forward) const;

    /// Throws `ArgumentError`, naming the list and the entry, for a template of its `dropType` that lacks the
    /// pickup which that loot needs: `PropsCoin`, `PropsDouble` or `PropsSingleCoin`. Empty entries pass.
    void CheckPickups() const;

    EnumDropType dropType = EnumDropType::kCoin;
    Templates dropCoins;  ///< Of heaps or of single coins.
    Templates dropDoubles;
    float dropRange = 3;  ///< Within which heaps land.
    int dropValue = 3;    ///< The number of heaps or coins, or the multiplier's factor.
    int dropAngleRange = 90;
    float dropInitHeight = 1;

protected:
    /// How far a heap is moved in any case to lie on the navigation mesh.
    static constexpr float kSnapDistance = 0.1f;

private:
    /// Where a heap lands that was aimed at `point`, `distance` away from the dropper.
    virtual engine::Vec3 LandingPoint(const engine::Vec3& point, float distance) const = 0;
};

/// The loot of the enemy beside it.
class EnemyDropComponent : public LootDropper {
private:
    engine::Vec3 LandingPoint(const engine::Vec3& point, float distance) const override;
};
