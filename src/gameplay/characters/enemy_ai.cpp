/*
 * Registers the four states of an enemy and turns the hit moment of an attack into damage. The
 * states choose the targets and leave them in the shared attributes, from which OnAttackDamage
 * reads them.
 */
#include "gameplay/characters/enemy_ai.h"

#include "gameplay/buildings/fence.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/characters/enemy_states.h"
#include "gameplay/util/placement.h"

namespace {

template <class Target>
void HitIfInReach(const AICharacter& enemy, Target& target) {
    // The target may have died or moved off since the swing began, so both are tested again at the
    // moment of the hit.
    if (target.IsAlive() && enemy.IsInAttackRange(PositionOf(target))) {
        target.TakeDamage(enemy.Attributes().attackDamage);
    }
}

}  // namespace

EnemyAI::EnemyAI(AICharacter& character) : AIBase(character) {
    RegisterState(std::make_shared<EnemyFreeState>());
    RegisterState(std::make_shared<EnemyFollowState>());
    RegisterState(std::make_shared<EnemyFightState>());
    RegisterState(std::make_shared<EnemyDeadState>());
    ChangeState(EnumAIState::kFree);
}

void EnemyAI::OnAttackDamage() {
    // A hit that arrives after the enemy has left the fight does nothing.
    if (GetCurrentState() != EnumAIState::kFight) return;
    const CharacterAttributes& own = Character().Attributes();
    if (own.fightFence) {
        own.fightFence->TakeDamage(own.attackDamage);
    } else if (own.fightTarget) {
        HitIfInReach(Character(), *own.fightTarget);
    } else if (own.fightBuilding) {
        HitIfInReach(Character(), *own.fightBuilding);
    }
}
