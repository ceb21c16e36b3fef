/*
 * Diverts a living, moving enemy of another camp that touches a standing fence, unless it is
 * already attacking.
 */
#include "gameplay/buildings/fence.h"

#include "engine/navigation/nav_agent.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/util/placement.h"

using namespace engine;

void Fence::WhenTriggerEntered(Collider& other) {
    const Ref<AICharacter> enemy = EnemyOf(other);
    if (!IsAlive() || !enemy || !enemy->IsAlive()) return;
    CharacterAttributes& attributes = enemy->Attributes();
    if (attributes.campId == campId || !attributes.isMoving || enemy->IsAttacking()) return;
    // The fence and the destination are set before ChangeState, so that they are in place when the
    // fight state begins.
    attributes.fightFence = this;
    enemy->Agent().SetDestination(PositionOf(*this));
    enemy->ChangeState(EnumAIState::kFight);
}
