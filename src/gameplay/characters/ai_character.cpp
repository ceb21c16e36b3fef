/*
 * Carries out what a character's state machine decides and feeds events back to it. `EveryFrame`
 * runs the machine, whose states call the move and attack methods; the animation's events and
 * `TakeDamage` then report to the machine. No flag records an attack: the wrapper's current
 * animation name tells, so fading to another animation ends it. `WhenAwake` must have run before
 * the rest is used, because it fetches the parts that are dereferenced unchecked.
 */
#include "gameplay/characters/ai_character.h"

#include "engine/core/reflection.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/trail_renderer.h"
#include "gameplay/characters/ani_handler.h"
#include "gameplay/characters/ani_names.h"
#include "gameplay/characters/ani_wrapper.h"
#include "gameplay/characters/enemy_ai.h"
#include "gameplay/characters/role_ai.h"
#include "gameplay/characters/role_ui.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/util/health.h"
#include "gameplay/util/parts.h"
#include "gameplay/util/placement.h"

using namespace engine;

namespace {

/// The share of what is left of a turn that the model makes in one frame.
constexpr float kModelTurnShare = 0.2f;

// Null if the tag differs, and also if the tagged object has no character on it.
Ref<AICharacter> CharacterTagged(const Collider& collider, std::string_view tag) {
    return collider.Owner().Tag() == tag ? collider.GetComponent<AICharacter>() : nullptr;
}

}  // namespace

void Describe(EnumBuilder<EnumAIType>& type) {
    type.Member("kNone", EnumAIType::kNone)
        .Member("kRole", EnumAIType::kRole)
        .Member("kEnemy", EnumAIType::kEnemy);
}

Ref<AICharacter> PlayerOf(const Collider& collider) {
    return CharacterTagged(collider, LevelMgr::TAG_PLAYER);
}

Ref<AICharacter> EnemyOf(const Collider& collider) {
    return CharacterTagged(collider, LevelMgr::TAG_ENEMY);
}

void AICharacter::Describe(TypeBuilder<AICharacter>& type) {
    type.Base<Component>()
        .Field("aiType", &AICharacter::aiType)
        .Field("aniWrapper", &AICharacter::aniWrapper)
        .Field("aniHandler", &AICharacter::aniHandler)
        .Field("modelRenderer", &AICharacter::modelRenderer)
        .Field("hpBarSprite", &AICharacter::hpBarSprite)
        .Field("deadMaterial", &AICharacter::deadMaterial)
        .Field("axe", &AICharacter::axe)
        .Field("attackTail", &AICharacter::attackTail)
        .Field("hitPoint", &AICharacter::hitPoint)
        .Field("coinPoint", &AICharacter::coinPoint)
        .Field("hitEffect", &AICharacter::hitEffect);
}

void AICharacter::WhenAwake() {
    Hide(hitEffect);
    if (aniHandler) {
        aniHandler->onAttackDamage.Add({this, &AICharacter::OnAttackDamage});
        aniHandler->onAttackFinish.Add({this, &AICharacter::OnAttackFinish});
    }
    m_attributes = SceneObjectExtention::AddMissingComponent<CharacterAttributes>(Owner());
    Attributes().curHP = Attributes().maxHP;
    // Makes the first attack available at once: with an interval of 1 at time 0, the elapsed time
    // is 0 - (-1) = 1, which is no longer below the interval.
    m_lastAttackTime = -Attributes().attackInterval;
    m_agent = GetComponent<NavAgent>();
    m_capsule = GetComponent<CapsuleCollider>();
    // The machine receives this character, so its attributes, agent and capsule are fetched
    // beforehand. The level hears of the character last, when it is complete.
    CreateAI();
    if (const auto level = LevelMgr::Instance()) level->AddCharacter(this);
}

void AICharacter::WhenStarted() {
    DisableAttackTail();
    // It may have been ordered about, or killed, between its creation and its first frame.
    if (aniWrapper && aniWrapper->GetCurAniName().empty()) aniWrapper->Play(AniNames::kIdle);
}

void AICharacter::EveryFrame() {
    // The states stand still while the level isn't running, although animation events can still
    // reach the machine.
    if (m_ai && LevelMgr::IsRunning()) m_ai->Update();
}

void AICharacter::WhenDestroyed() {
    if (m_ai) m_ai->OnRemoved();
}

// Replaces a machine that exists already, without calling its `OnRemoved`. With no machine `State`
// gives `kNone`, so such a character counts as alive.
void AICharacter::CreateAI() {
    switch (aiType) {
        case EnumAIType::kRole: m_ai = std::make_unique<RoleAI>(*this); break;
        case EnumAIType::kEnemy: m_ai = std::make_unique<EnemyAI>(*this); break;
        default: m_ai.reset();
    }
}

NavAgent& AICharacter::Agent() const {
    return *m_agent;
}

CapsuleCollider& AICharacter::Capsule() const {
    return *m_capsule;
}

void AICharacter::ChangeState(EnumAIState state) {
    if (m_ai) m_ai->ChangeState(state);
}

bool AICharacter::IsPlayer() const {
    const auto level = LevelMgr::Instance();
    return level && level->Player() == this;
}

bool AICharacter::IsEnableAttacked() const {
    const EnumAIState state = State();
    // Being in `kFree` protects roles only; an enemy in the same state can be attacked.
    return state != EnumAIState::kDead && (aiType != EnumAIType::kRole || state != EnumAIState::kFree);
}

void AICharacter::StartMove(const Vec3& forward) {
    Attributes().moveForward = forward;
    // Fades to running only on the change from standing. Repeated calls just update the direction;
    // fading each time would restart the run and break off an attack made on the move.
    if (!std::exchange(Attributes().isMoving, true)) ShowGait();
}

void AICharacter::StopMove() {
    // Returns early for a character that already stands, so a standing attack isn't cut short.
    if (!std::exchange(Attributes().isMoving, false)) return;
    Agent().SetVelocity({});
    ShowGait();
}

void AICharacter::ShowGait() {
    DisableAttackTail();
    // The level's end stops the player also when it is the player's death, which must play on.
    if (!aniWrapper || !IsAlive()) return;
    aniWrapper->CrossFade(Attributes().isMoving ? AniNames::kRun : AniNames::kIdle, kAniFade);
}

void AICharacter::MoveTo(const Vec3& destination, const Vec3& forward) {
    StartMove(forward);
    Agent().SetDestination(destination);
    // Advances the model's turn by one step per call, so the model keeps turning only as long as
    // this is called repeatedly.
    UpdateForward();
}

void AICharacter::UpdateMove(float deltaTime) {
    Vec3 velocity;
    if (Attributes().isMoving) {
        Transform& body = GetTransform();
        const float limit = Agent().AngularSpeed() * deltaTime;
        const float turn = YawTo(body.Forward(), Attributes().moveForward);
        // The turn is limited in both directions: an angular speed of 120 and a frame of 0.02 s
        // allow 2.4 degrees, so a wanted turn of 90 takes many frames. The velocity then follows
        // the body's new direction, which makes the path a curve.
        body.RotateLocal(AngleAxis(std::clamp(turn, -limit, limit), kUp));
        velocity = body.Forward() * Agent().Speed();
    }
    Agent().SetVelocity(velocity);
    UpdateForward();
}

void AICharacter::UpdateForward() {
    if (!aniWrapper) return;
    const Vec3 now = aniWrapper->GetTransform().Forward();
    const Vec3 wanted = IsAttacking() ? Attributes().attackForward : GetTransform().Forward();
    // Each call blends a fifth of the wanted direction into the current one, so the model eases
    // in. The share is per call and not scaled by the frame time.
    if (!ApproxEqual(now, wanted)) SetAvatarForward(Lerp(now, wanted, kModelTurnShare));
}

void AICharacter::SetAvatarForward(const Vec3& dir) {
    if (aniWrapper) TurnToYaw(aniWrapper->GetTransform(), dir);
}

void AICharacter::SetForward(const Vec3& dir) {
    TurnToYaw(GetTransform(), dir);
}

void AICharacter::StartAttack(const Vec3& position) {
    if (IsAttackCD()) return;
    const bool isMoving = Attributes().isMoving;
    // Set before the check for a running attack, which is how a repeated call aims anew. On the
    // move the blow goes straight ahead and `position` is ignored.
    Attributes().attackForward = isMoving ? GetTransform().Forward() : position - PositionOf(*this);
    if (!aniWrapper || IsAttacking()) return;
    EnableAttackTail();
    // The explicit time of 0 starts the swing from its beginning.
    aniWrapper->CrossFade(isMoving ? AniNames::kWalkingAttack : AniNames::kStandingAttack, kAniFade, 0.f);
}

void AICharacter::StopAttack() {
    // The check keeps a late finish event from replacing another animation, such as the one for
    // death, with running or standing.
    if (IsAttacking()) ShowGait();
}

bool AICharacter::IsAttacking() const {
    if (!aniWrapper) return false;
    // This is the animation last asked for, so the answer changes as soon as a fade begins, not
    // when it ends.
    const std::string& name = aniWrapper->GetCurAniName();
    return name == AniNames::kStandingAttack || name == AniNames::kWalkingAttack;
}

bool AICharacter::IsAttackCD() const {
    // Ready again exactly at the interval: after a hit at 10 with an interval of 1.5, it is
    // cooling down at 11.4 and ready at 11.5.
    return Time::Now() - m_lastAttackTime < Attributes().attackInterval;
}

void AICharacter::OnAttackDamage() {
    // The cooldown counts from the hit, not from the start of the swing, so an attack broken off
    // before its damage event costs none.
    m_lastAttackTime = Time::Now();
    if (m_ai) m_ai->OnAttackDamage();
}

void AICharacter::TakeDamage(float damage) {
    Replay(hitEffect);
    CharacterAttributes& attributes = Attributes();
    attributes.hitedTime = Time::Now();
    attributes.curHP -= damage;
    if (HasHealth(attributes.curHP)) return;
    // Set to zero before the state changes, so the dead state and any health display never meet a
    // negative value.
    attributes.curHP = 0;
    ChangeState(EnumAIState::kDead);
}

bool AICharacter::IsInAttackRange(const Vec3& position) const {
    return glm::distance(PositionOf(*this), position) <= Attributes().attackRange;
}

bool AICharacter::IsInFightRange(const Vec3& position) const {
    return glm::distance(PositionOf(*this), position) <= Attributes().warnRange;
}

void AICharacter::CollectCoins(int64_t gain) {
    CharacterAttributes& attributes = Attributes();
    const int before = attributes.coin;
    // The sum is made in 64 bits, so it can't overflow before it is clamped. A negative gain stops
    // at 0.
    attributes.coin = static_cast<int>(std::clamp<int64_t>(before + gain, 0, INT32_MAX));
    // Reports what was really added: 2147483640 coins and a gain of 100 end at 2147483647, so 7 is
    // passed on.
    if (attributes.roleUI) attributes.roleUI->AddBulletCoin(attributes.coin - before);
}

void AICharacter::UseDeadMaterial() {
    if (modelRenderer && deadMaterial) modelRenderer->material = deadMaterial;
}

void AICharacter::EnableAxe() {
    Show(axe);
}

void AICharacter::DisableAxe() {
    Hide(axe);
}

void AICharacter::ShowAttackTail(bool shown) {
    // Cleared on showing and on hiding, so a new swing doesn't begin with the remains of the last
    // trail.
    if (attackTail) attackTail->Clear();
    Show(attackTail, shown);
}
