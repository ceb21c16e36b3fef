/*
 * Throws a coin with physics, lets it land and wait, then flies it to the player with a tween. The
 * time of the throw doubles as the state: while it is set, each frame checks for a lost coin or a
 * player to fly to, and picking clears it so that the tween alone is in charge. Both endings,
 * collected or lost, release the object to the pool, from where the next throw must undo what the
 * flight changed.
 */
#include "gameplay/pickups/props_single_coin.h"

#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/level/level_pool.h"
#include "gameplay/util/placement.h"

using namespace engine;

namespace {

constexpr float kFallingSpeed = -0.02f;
/// Below this it has fallen off the world.
constexpr float kLostHeight = -3;

}  // namespace

void PropsSingleCoin::Describe(TypeBuilder<PropsSingleCoin>& type) {
    type.Base<Component>()
        .Field("coin", &PropsSingleCoin::coin)
        .Field("minDropSpeed", &PropsSingleCoin::minDropSpeed)
        .Field("maxDropSpeed", &PropsSingleCoin::maxDropSpeed)
        .Field("dropDuration", &PropsSingleCoin::dropDuration)
        .Field("pickRange", &PropsSingleCoin::pickRange)
        .Field("pickDuration", &PropsSingleCoin::pickDuration)
        .Field("autoPickTime", &PropsSingleCoin::autoPickTime);
}

void PropsSingleCoin::WhenAwake() {
    m_collider = GetComponent<Collider>();
    m_collider->SetEnabled(true);
    m_collider->SetIsTrigger(false);
    m_rigidbody = GetComponent<RigidBody>();
    m_rigidbody->SetUseGravity(true);
    m_rigidbody->SetIsKinematic(false);
}

void PropsSingleCoin::Drop(const Vec3& forward) {
    m_tweener.Kill();
    m_dropTime = Time::Now();
    GetTransform().SetRotation(Random::Shared().Rotation());
    m_collider->SetEnabled(false);
    // The last flight left the body kinematic, and it must be dynamic again before it is given a
    // velocity.
    m_rigidbody->SetIsKinematic(false);
    // For a level forward of length 1 the throw rises at 45 degrees; only the speed is random.
    m_rigidbody->SetVelocity(Normalized(forward + kUp) * Random::Shared().Range(minDropSpeed, maxDropSpeed));
}

void PropsSingleCoin::EveryPhysicsStep() {
    // The collider is never switched off here, so it stays on through bounces after the first
    // descent.
    if (m_rigidbody->Velocity().y < kFallingSpeed) m_collider->SetEnabled(true);
}

void PropsSingleCoin::AfterFrame() {
    if (!m_dropTime) return;
    if (PositionOf(*this).y < kLostHeight) return Disappear();
    const auto level = LevelMgr::Instance();
    if (level && level->Player() && IsDrawnTo(*level->Player())) Pick(*level->Player());
}

bool PropsSingleCoin::IsDrawnTo(const AICharacter& player) const {
    const float elapsed = Time::Now() - *m_dropTime;
    // With the default values nothing happens before 1 second, from then on a player within 3
    // units draws the coin, and from 3 seconds on the distance no longer counts.
    return elapsed >= dropDuration && (elapsed >= autoPickTime || Distance(*this, player) <= pickRange);
}

void PropsSingleCoin::Pick(AICharacter& player) {
    m_dropTime.reset();
    m_pickTarget = player;
    m_collider->SetEnabled(false);
    m_rigidbody->SetIsKinematic(true);
    // As a child of the player, the coin has its goal at local position zero and keeps up with a
    // player who moves.
    GetTransform().SetParent(player.coinPoint ? player.coinPoint.Get() : &player.GetTransform());
    m_tweener = Tweens::Number(0, 1, pickDuration, [this](float t) { Fly(t); }).SetTarget(this);
}

void PropsSingleCoin::Fly(float t) {
    if (!Owner().ActiveSelf()) return;
    Transform& transform = GetTransform();
    if (t >= 1 || glm::length(transform.LocalPosition()) <= m_pickTarget->Agent().Radius()) {
        // Paid before the coin disappears, because that clears the target.
        m_pickTarget->CollectCoins(coin);
        return Disappear();
    }
    // Starts from the current offset, not the first one, so the steps compound: a call at t = 0.5
    // halves whatever distance is left. The coin therefore usually arrives before t reaches 1.
    transform.SetLocalPosition(Lerp(transform.LocalPosition(), Vec3(), t));
    transform.SetLocalRotation(Lerp(transform.LocalRotation(), Quat(), t));
}

void PropsSingleCoin::Disappear() {
    m_tweener.Kill();
    m_dropTime.reset();
    m_pickTarget = nullptr;
    LevelPool::Release(Owner());
}
