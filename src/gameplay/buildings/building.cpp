/*
 * Shows a building segment by segment and keeps its hit points. The site calls Init once it has
 * created the building, then UpdateProgress as coins arrive, and the finishing call fills the HP
 * and adds the building to the level. TakeDamage works the other way: it lowers the HP, may take
 * segments away and reopen the site, and ends in OnBuildDestroy. That removes the building from
 * the level and, if the site allows it, calls Init again for another round.
 */
#include "gameplay/buildings/building.h"

#include "engine/core/reflection.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "gameplay/buildings/build_point.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/util/burst.h"
#include "gameplay/util/parts.h"
#include "gameplay/util/placement.h"

using namespace engine;

void Building::BuildingSegment::Describe(TypeBuilder<BuildingSegment>& type) {
    type.Field("goSegment", &BuildingSegment::goSegment)
        .Field("goBurst", &BuildingSegment::goBurst)
        .Field("fragmentMaterial", &BuildingSegment::fragmentMaterial)
        .Field("fragmentCount", &BuildingSegment::fragmentCount)
        .Field("topPoint", &BuildingSegment::topPoint);
}

void Building::Describe(TypeBuilder<Building>& type) {
    type.Base<Component>()
        .Field("campId", &Building::campId)
        .Field("isEnableAttacked", &Building::isEnableAttacked)
        .Field("isBuildHPProgress", &Building::isBuildHPProgress)
        .Field("attackPriority", &Building::attackPriority)
        .Field("maxHP", &Building::maxHP)
        .Field("canvas", &Building::canvas)
        .Field("imgHP", &Building::imgHP)
        .Field("buildingSegments", &Building::buildingSegments)
        .Field("smokeEffect", &Building::smokeEffect);
}

void Building::Init(const Ref<::BuildPoint>& bp) {
    m_buildPoint = bp;
    m_curHP = 0;
    UpdateSegments(0, true);
    ShowUI(false);
    Hide(smokeEffect);
}

float Building::UpdateProgress(float progress, bool isBuildFinish) {
    const float height = UpdateSegments(progress, true);
    if (isBuildHPProgress) {
        // At maxHP 100 and progress 0.4 the building has 40 HP before it is finished. Without
        // isBuildHPProgress the HP stays at 0 until OnBuildFinish.
        m_curHP = maxHP * progress;
        RefreshHP();
    }
    if (isBuildFinish) OnBuildFinish();
    return height;
}

// Segment n of count appears at progress n / count: four segments need 0.25, 0.5, 0.75 and 1, so
// 0.6 shows two. The result is the height of the last reached segment that has a topPoint, or 0
// when there is none.
float Building::UpdateSegments(float progress, bool ifSmoking) {
    const Vec3 base = PositionOf(*this);
    const auto count = static_cast<float>(buildingSegments.size());
    Vec3 top = base;
    float number = 0;
    for (const BuildingSegment& segment : buildingSegments) {
        const bool reached = progress >= ++number / count;
        if (reached) {
            // Has to be asked before Show below activates the segment.
            const bool isNew = segment.goSegment && !segment.goSegment->ActiveSelf();
            // `top` still belongs to the segment underneath, or to the building's own position for
            // the first one, so the smoke rises at the new segment's foot.
            if (ifSmoking && isNew) PuffSmoke(top);
            if (segment.topPoint) top = segment.topPoint->Position();
        }
        Show(segment.goSegment, reached);
    }
    return top.y - base.y;
}

void Building::PuffSmoke(const Vec3& position) {
    if (smokeEffect) smokeEffect->GetTransform().SetPosition(position);
    Replay(smokeEffect);
}

void Building::TakeDamage(float damage) {
    // Further hits on a dead building end here, so OnBuildDestroy runs once for each life.
    if (!IsAlive()) return;
    m_curHP -= damage;
    if (isBuildHPProgress) {
        // Clamped because a hit may exceed what is left: 10 HP less 30 is -20, which counts as
        // progress 0.
        const float progress = Clamp01(m_curHP / maxHP);
        const float height = UpdateSegments(progress, true);
        if (m_buildPoint) m_buildPoint->Rebuild(progress, height);
    }
    if (!IsAlive()) {
        m_curHP = 0;
        OnBuildDestroy();
    }
    RefreshHP();
}

void Building::OnBuildFinish() {
    ShowUI(true);
    m_curHP = maxHP;
    RefreshHP();
    if (const auto level = LevelMgr::Instance()) level->AddBuilding(this);
}

void Building::OnBuildDestroy() {
    if (const auto level = LevelMgr::Instance()) level->RemoveBuilding(this);
    for (const BuildingSegment& segment : buildingSegments) {
        if (segment.goBurst) Burst(*segment.goBurst, segment.fragmentMaterial, segment.fragmentCount);
    }
    Owner().SetActive(false);
    ShowUI(false);
    if (!m_buildPoint || !m_buildPoint->IsRebuild) return;
    // The site reopens with its whole price due. Init is virtual, so a derived building resets its
    // own state too, and this hidden object waits for the site's next UpdateBuilding to show it.
    m_buildPoint->Rebuild(0, 0);
    Init(m_buildPoint);
}

void Building::ShowUI(bool show) {
    Show(canvas, show);
}

void Building::RefreshHP() {
    if (imgHP) imgHP->SetFillAmount(m_curHP / maxHP);
}
