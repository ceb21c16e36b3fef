#pragma once

#include <memory>

#include "gameplay/characters/ai_base.h"
#include "gameplay/characters/character_attributes.h"

namespace engine {
class CapsuleCollider;
class Material;
class NavAgent;
class Renderer;
class Sprite;
class TrailRenderer;
}  // namespace engine

class AniHandler;
class AniWrapper;

/// A living figure of the level: the player, a friend or an enemy. It runs its state machine and offers the
/// moves that the states combine. Its object needs a navigation agent and a capsule collider; the parts named
/// below are optional. An attack does its damage not when it starts but at its animation's damage event.
class AICharacter : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AICharacter>& type);

    /// Null for the type `kNone`.
    AIBase* AI() const { return m_ai.get(); }
    engine::NavAgent& Agent() const;
    engine::CapsuleCollider& Capsule() const;
    CharacterAttributes& Attributes() const { return *m_attributes; }

    EnumAIState State() const { return m_ai ? m_ai->GetCurrentState() : EnumAIState::kNone; }
    void ChangeState(EnumAIState state);
    bool IsPlayer() const;
    bool IsAlive() const { return State() != EnumAIState::kDead; }
    /// Alive, and not a role that still waits in `kFree`.
    bool IsEnableAttacked() const;

    void CreateAI();

    void StartMove(const engine::Vec3& forward);
    void StopMove();
    /// How friends and enemies move: they run, and leave the way to their agent.
    void MoveTo(const engine::Vec3& destination, const engine::Vec3& forward);
    /// How the player moves: it turns towards `moveForward` and runs straight ahead.
    void UpdateMove(float deltaTime);
    /// Turns the model a step towards the attack, or else back in line with the body.
    void UpdateForward();
    void SetAvatarForward(const engine::Vec3& dir);
    void SetForward(const engine::Vec3& dir);

    /// Does nothing while cooling down, and only aims anew while an attack plays.
    void StartAttack(const engine::Vec3& position);
    void StopAttack();
    bool IsAttacking() const;
    bool IsAttackCD() const;
    void OnAttackDamage();
    void OnAttackFinish() { StopAttack(); }
    void TakeDamage(float damage);

    bool IsInAttackRange(const engine::Vec3& position) const;
    bool IsInFightRange(const engine::Vec3& position) const;
    bool IsInLumberRange(const engine::Vec3& position) const { return IsInFightRange(position); }

    /// Adds to the coins carried, up to the most that can be counted, and has the HUD show a gain.
    void CollectCoins(int64_t gain);

    void UseDeadMaterial();
    void EnableAxe();
    void DisableAxe();
    void EnableAttackTail() { ShowAttackTail(true); }
    void DisableAttackTail() { ShowAttackTail(false); }

    EnumAIType aiType = EnumAIType::kNone;
    engine::Ref<AniWrapper> aniWrapper;  ///< On the model, which turns apart from the body.
    engine::Ref<AniHandler> aniHandler;
    engine::Ref<engine::Renderer> modelRenderer;
    engine::Shared<engine::Sprite> hpBarSprite;
    engine::Shared<engine::Material> deadMaterial;
    engine::Ref<engine::SceneObject> axe;
    engine::Ref<engine::TrailRenderer> attackTail;
    engine::Ref<engine::Transform> hitPoint;
    engine::Ref<engine::Transform> coinPoint;  ///< Where single coins fly to.
    engine::Ref<engine::SceneObject> hitEffect;

private:
    void WhenAwake() override;
    void WhenStarted() override;
    void EveryFrame() override;
    void WhenDestroyed() override;

    void ShowAttackTail(bool shown);
    /// Fades to running or standing, which ends an attack.
    void ShowGait();

    std::unique_ptr<AIBase> m_ai;
    engine::Ref<engine::NavAgent> m_agent;
    engine::Ref<engine::CapsuleCollider> m_capsule;
    engine::Ref<CharacterAttributes> m_attributes;
    float m_lastAttackTime = 0;  ///< The game time of the last damage event.
};

/// False also for a character that is gone.
inline bool CanBeAttacked(const engine::Ref<AICharacter>& character) {
    return character && character->IsEnableAttacked();
}

// The character that a collider belongs to, if its object is tagged "Player", or "Enemy".
engine::Ref<AICharacter> PlayerOf(const engine::Collider& collider);
engine::Ref<AICharacter> EnemyOf(const engine::Collider& collider);
