#pragma once

#include "gameplay/buildings/building.h"
#include "gameplay/util/ref_list.h"

class AICharacter;
class AniHandler;
class AniWrapper;

/// Shoots at the enemies in its trigger. It takes the nearest, and keeps to that one while it lives and stays
/// in range. The bullet leaves at the damage event of the turret's animation.
class Tower : public Building {
public:
    static void Describe(engine::TypeBuilder<Tower>& type);

    EnumBuildingType BuildingType() const override { return EnumBuildingType::kTower; }
    void Init(const engine::Ref<::BuildPoint>& bp) override;
    void OnBuildFinish() override;
    void OnBuildDestroy() override;

    /// Turns the turret towards a place.
    void SetAniForward(const engine::Vec3& position);
    void OnAttackDamage();

    engine::Ref<AniWrapper> aniWrapper;  ///< On the turret, which only a finished tower shows.
    engine::Ref<AniHandler> aniHandler;
    float attackInterval = 3;  ///< Seconds from the start of one shot to that of the next.
    float attackDamage = 100;
    engine::Shared<engine::Template> bulletTemplate;
    engine::Ref<engine::Transform> emitPoint;
    float emitSpeed = 9;

private:
    void WhenAwake() override;
    void EveryFrame() override;
    void WhenTriggerEntered(engine::Collider& other) override;
    void WhenTriggerLeft(engine::Collider& other) override;

    void Aim();
    void StartShot();

    RefList<AICharacter> m_enemies;
    engine::Ref<AICharacter> m_enemy;   ///< The one aimed at.
    engine::Ref<AICharacter> m_target;  ///< The one that the running animation will shoot at.
    float m_lastAttackTime = 0;
};
