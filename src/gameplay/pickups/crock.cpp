/*
 * Runs a tree through standing, being felled and growing back. Hits lower its health, and the one
 * that exhausts it takes the tree off the level manager's books, bursts the model, deactivates the
 * object and drops the loot. A delayed call then restores it through the same method that sets it
 * up on awakening.
 */
#include "gameplay/pickups/crock.h"

#include "engine/core/reflection.h"
#include "engine/navigation/navigation.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/level/level_pool.h"
#include "gameplay/util/burst.h"
#include "gameplay/util/parts.h"
#include "gameplay/util/placement.h"

using namespace engine;

namespace {

constexpr float kHitEffectDuration = 0.5f;

}  // namespace

void Crock::Describe(TypeBuilder<Crock>& type) {
    type.Base<LootDropper>()
        .Field("meshFilter", &Crock::meshFilter)
        .Field("hitFxTemplate", &Crock::hitFxTemplate)
        .Field("hitFxHeight", &Crock::hitFxHeight)
        .Field("fragmentMaterial", &Crock::fragmentMaterial)
        .Field("fragmentCount", &Crock::fragmentCount)
        .Field("maxHP", &Crock::maxHP)
        .Field("rebornInterval", &Crock::rebornInterval);
}

void Crock::TakeDamage(const AICharacter& character, float damage) {
    // Ignoring hits on a felled tree lets it fall, and drop loot, once per life.
    if (!IsEnableBurst()) return;
    LevelPool::PlayEffect(hitFxTemplate, PositionOf(*this) + kUp * hitFxHeight, kHitEffectDuration);
    m_curHP -= damage;
    if (!IsEnableBurst()) Fall(Normalized(PositionOf(*this) - PositionOf(character)));
}

void Crock::Fall(const Vec3& direction) {
    LevelMgr::Instance()->RemoveCrock(this);
    if (meshFilter) Burst(meshFilter->Owner(), fragmentMaterial, fragmentCount);
    Owner().SetActive(false);
    m_tween.Kill();
    m_tween = Tweens::DelayedCall(rebornInterval, [this] { OnReborn(); }).SetTarget(this);
    DropProps(direction);
}

void Crock::OnReborn() {
    m_isLumberTarget = false;
    m_curHP = maxHP;
    Show(Owner());
    Show(meshFilter);
    if (const auto level = LevelMgr::Instance()) level->AddCrock(this);
}

Vec3 Crock::LandingPoint(const Vec3& point, float distance) const {
    // A heap may shift by the unused part of the range: with a range of 3, one aimed 1 away may
    // move 2, and one aimed 3 away still gets the snap distance.
    const float slack = std::max(kSnapDistance, dropRange - distance);
    return Navigation::SamplePosition(point, slack).value_or(PositionOf(*this));
}
