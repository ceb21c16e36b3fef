/*
 * Keeps the attackable enemies inside the trigger in a list, drops them on exit, and each frame
 * prunes those that can no longer be attacked.
 */
#include "gameplay/level/warn_point.h"

#include "gameplay/characters/ai_character.h"

using namespace engine;

void WarnPoint::EveryFrame() {
    std::erase_if(m_enemies, [](const Ref<AICharacter>& enemy) { return !CanBeAttacked(enemy); });
}

void WarnPoint::WhenTriggerEntered(Collider& other) {
    if (const Ref<AICharacter> enemy = EnemyOf(other); CanBeAttacked(enemy)) AddOnce(m_enemies, enemy);
}

void WarnPoint::WhenTriggerLeft(Collider& other) {
    std::erase(m_enemies, EnemyOf(other));
}
