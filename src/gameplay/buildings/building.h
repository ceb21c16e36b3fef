#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "gameplay/buildings/building_type.h"
#include "gameplay/util/health.h"

namespace engine {
class Canvas;
class Image;
class Material;
}  // namespace engine

class BuildPoint;

/// What a site raises, segment by segment. Once finished it is a target; destroyed, it bursts and hides, and
/// its site may raise the same object again.
class Building : public engine::Component {
public:
    struct BuildingSegment {
        static void Describe(engine::TypeBuilder<BuildingSegment>& type);

        engine::Ref<engine::SceneObject> goSegment;
        engine::Ref<engine::SceneObject> goBurst;
        engine::Shared<engine::Material> fragmentMaterial;
        int fragmentCount = 20;
        engine::Ref<engine::Transform> topPoint;
    };

    static void Describe(engine::TypeBuilder<Building>& type);

    virtual EnumBuildingType BuildingType() const { return EnumBuildingType::kNone; }
    /// Makes it an empty building of that site.
    virtual void Init(const engine::Ref<::BuildPoint>& bp);
    virtual void OnBuildFinish();
    virtual void OnBuildDestroy();

    const engine::Ref<::BuildPoint>& BuildPoint() const { return m_buildPoint; }
    float CurHP() const { return m_curHP; }
    bool IsAlive() const { return HasHealth(m_curHP); }

    // Both answer the height of the top segment shown.
    float UpdateProgress(float progress, bool isBuildFinish);
    float UpdateSegments(float progress, bool ifSmoking);

    void TakeDamage(float damage);
    void ShowUI(bool show);
    void RefreshHP();

    int campId = 0;
    bool isEnableAttacked = true;
    /// Its HP is its progress: damage shrinks it and opens its site for repair.
    bool isBuildHPProgress = false;
    int attackPriority = 0;  ///< Enemies go for the lowest first.
    float maxHP = 100;
    engine::Ref<engine::Canvas> canvas;  ///< Of the HP bar.
    engine::Ref<engine::Image> imgHP;
    std::vector<BuildingSegment> buildingSegments;  ///< From the bottom up.
    engine::Ref<engine::SceneObject> smokeEffect;   ///< Puffs at the foot of each segment that appears.

private:
    void PuffSmoke(const engine::Vec3& position);

    engine::Ref<::BuildPoint> m_buildPoint;
    float m_curHP = 0;
};
