/*
 * Flies a pooled bullet from Emit until it returns to LevelPool. Each frame it homes in while its
 * target exists, or falls once the target's object is gone. A hit and a landing both end in
 * Disappear, which makes the bullet idle until the next Emit.
 */
#include "gameplay/buildings/bullet.h"

#include "engine/core/reflection.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/scene/template.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/level_pool.h"
#include "gameplay/util/placement.h"

using namespace engine;

namespace {

constexpr float kHitEffectDuration = 1;

}  // namespace

void Bullet::Describe(TypeBuilder<Bullet>& type) {
    type.Base<Component>().Field("hitTemplate", &Bullet::hitTemplate);
}

void Bullet::WhenStarted() {
    m_collider = GetComponent<SphereCollider>();
}

void Bullet::Emit(const Ref<AICharacter>& target, float damage, float speed) {
    m_target = target;
    m_damage = damage;
    m_speed = speed;
    GetTransform().LookAt(PositionOf(*target));
}

void Bullet::EveryFrame() {
    // WasSet tells a target that was never given, where the bullet waits, from one whose object is
    // gone, where it falls. The plain test below is false for both.
    if (!m_target.WasSet()) return;
    const float step = m_speed * Time::Delta();
    if (m_target) return Home(step);
    Fall(step);
}

void Bullet::Home(float step) {
    // Hits when the two radii touch: 0.2 and 0.5 make it a hit at a distance of 0.7.
    if (Distance(*this, *m_target) <= m_collider->Radius() + m_target->Agent().Radius()) return OnHitTarget();
    const Vec3 goal = PositionOf(*m_target);
    GetTransform().LookAt(goal);
    // Never past the goal, or a fast bullet would jump to and fro over it.
    GetTransform().SetPosition(MoveTowards(PositionOf(*this), goal, step));
}

void Bullet::Fall(float step) {
    // Normalizing keeps the speed unchanged; a bullet in level flight turns 45 degrees downwards.
    const Vec3 position = PositionOf(*this) + Normalized(GetTransform().Forward() - kUp) * step;
    GetTransform().SetPosition(position);
    if (position.y <= 0) Disappear();
}

void Bullet::OnHitTarget() {
    // The target may have died during the flight; the bullet then still shows its effect but does
    // no damage.
    if (CanBeAttacked(m_target)) m_target->TakeDamage(m_damage);
    PlayHitEffect(PositionOf(*this));
    Disappear();
}

void Bullet::PlayHitEffect(const Vec3& position) const {
    LevelPool::PlayEffect(hitTemplate, position, kHitEffectDuration);
}

void Bullet::Disappear() {
    // Clears WasSet too, so a reused bullet does not fall before it is emitted.
    m_target = nullptr;
    LevelPool::Release(Owner());
}
