/*
 * Collects the enemies in the tower's trigger, aims at one and fires in time with the turret's
 * animation. Each frame drops dead enemies, lets Aim choose m_enemy and calls StartShot when the
 * interval has passed. StartShot copies m_enemy to m_target and starts the animation, whose damage
 * event reaches OnAttackDamage and spawns the bullet. Because of that copy, Aim can change its
 * choice without redirecting a shot under way.
 */
#include "gameplay/buildings/tower.h"

#include "engine/core/reflection.h"
#include "engine/scene/template.h"
#include "gameplay/buildings/bullet.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/characters/ani_handler.h"
#include "gameplay/characters/ani_names.h"
#include "gameplay/characters/ani_wrapper.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/level/level_pool.h"
#include "gameplay/util/parts.h"
#include "gameplay/util/placement.h"

using namespace engine;

void Tower::Describe(TypeBuilder<Tower>& type) {
    type.Base<Building>()
        .Field("aniWrapper", &Tower::aniWrapper)
        .Field("aniHandler", &Tower::aniHandler)
        .Field("attackInterval", &Tower::attackInterval)
        .Field("attackDamage", &Tower::attackDamage)
        .Field("bulletTemplate", &Tower::bulletTemplate)
        .Field("emitPoint", &Tower::emitPoint)
        .Field("emitSpeed", &Tower::emitSpeed);
}

void Tower::WhenAwake() {
    // Subscribed here and not in Init, which runs again for each rebuild and would add the handler
    // again.
    if (aniHandler) aniHandler->onAttackDamage.Add({this, &Tower::OnAttackDamage});
}

void Tower::Init(const Ref<::BuildPoint>& bp) {
    Building::Init(bp);
    // Lets the first shot go without a wait: with an interval of 3, even at time 0 the difference
    // is 0 - (-3) = 3.
    m_lastAttackTime = -attackInterval;
    Hide(aniWrapper);
}

void Tower::OnBuildFinish() {
    Building::OnBuildFinish();
    Show(aniWrapper);
    if (aniWrapper) aniWrapper->Play(AniNames::kIdle);
}

void Tower::OnBuildDestroy() {
    Hide(aniWrapper);
    // Done before the base call, which switches the object off and may run Init. No trigger exit
    // follows that, so old enemies would stay in the list, and a late damage event could still
    // find a target.
    m_enemies.clear();
    m_enemy = m_target = nullptr;
    Building::OnBuildDestroy();
}

void Tower::WhenTriggerEntered(Collider& other) {
    const Ref<AICharacter> enemy = EnemyOf(other);
    // Enemies are also collected while the tower cannot shoot yet, so those already in range are
    // known when it can.
    if (enemy && enemy->Attributes().campId != campId) AddOnce(m_enemies, enemy);
}

void Tower::WhenTriggerLeft(Collider& other) {
    std::erase(m_enemies, EnemyOf(other));
}

void Tower::EveryFrame() {
    if (!LevelMgr::IsRunning()) return;
    // Comes before the test of the tower's own life, so the list stays current during construction
    // too.
    std::erase_if(m_enemies, [](const Ref<AICharacter>& enemy) { return !enemy || !enemy->IsAlive(); });
    if (!IsAlive()) return;
    Aim();
    if (m_enemy && Time::Now() - m_lastAttackTime >= attackInterval) StartShot();
}

void Tower::Aim() {
    // Both tests are needed: an enemy can leave the range alive, or become unfit to attack while
    // still in it.
    if (CanBeAttacked(m_enemy) && Contains(m_enemies, m_enemy)) return;
    m_enemy = FindBest(
        m_enemies, [](const AICharacter&) { return true; },
        [this](const AICharacter& enemy) { return Distance(*this, enemy); });
}

void Tower::StartShot() {
    m_lastAttackTime = Time::Now();
    m_target = m_enemy;
    SetAniForward(PositionOf(*m_target));
    if (aniWrapper) aniWrapper->CrossFade(AniNames::kTowerAttack, kAniFade, 0.f);
}

void Tower::SetAniForward(const Vec3& position) {
    if (aniWrapper) TurnToYaw(aniWrapper->GetTransform(), position - PositionOf(*aniWrapper));
}

void Tower::OnAttackDamage() {
    // Taking the target out allows one bullet per StartShot; a second damage event finds null and
    // does nothing.
    const Ref<AICharacter> target = std::exchange(m_target, nullptr);
    if (!target) return;
    SceneObject& bullet = LevelPool::Spawn(bulletTemplate, emitPoint->Position(), emitPoint->Rotation());
    bullet.GetComponent<Bullet>()->Emit(target, attackDamage, emitSpeed);
}
