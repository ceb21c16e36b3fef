/*
 * Holds loot back for a delay after it is enabled, then gives it to the player standing in its
 * trigger and releases the object to the pool. The base class handles the timing and the release,
 * while the derived classes supply the delay and the reward.
 */
#include "gameplay/pickups/ground_pickups.h"

#include "engine/core/reflection.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/level_pool.h"
#include "gameplay/util/placement.h"

using namespace engine;

void GroundPickup::WhenEnabled() {
    m_pickable = false;
    // A pooled copy is enabled again and again, so a timer left from its last use must not unlock
    // it early.
    m_tween.Kill();
    m_tween = Tweens::DelayedCall(PickDelay(), [this] { m_pickable = true; }).SetTarget(this);
}

void GroundPickup::WhileInTrigger(Collider& other) {
    if (!m_pickable) return;
    const Ref<AICharacter> player = PlayerOf(other);
    if (!player) return;
    // Locked before the reward, so a further trigger call cannot pay twice.
    m_pickable = false;
    GiveTo(*player);
    LevelPool::Release(Owner());
}

void PropsCoin::Describe(TypeBuilder<PropsCoin>& type) {
    type.Base<Component>()
        .Field("coin", &PropsCoin::coin)
        .Field("dropDuration", &PropsCoin::dropDuration)
        .Field("dropEffect", &PropsCoin::dropEffect)
        .Field("pickDuration", &PropsCoin::pickDuration)
        .Field("pickEffect", &PropsCoin::pickEffect);
}

void PropsCoin::PlayDrop() const {
    LevelPool::PlayEffect(dropEffect, PositionOf(*this), dropDuration);
}

void PropsCoin::GiveTo(AICharacter& player) {
    player.CollectCoins(coin);
    LevelPool::PlayEffect(pickEffect, PositionOf(*this), pickDuration);
}

void PropsDouble::Describe(TypeBuilder<PropsDouble>& type) {
    type.Base<Component>()
        .Field("txtDouble", &PropsDouble::txtDouble)
        .Field("pickDelay", &PropsDouble::pickDelay);
}

void PropsDouble::SetDouble(int factor) {
    m_double = factor;
    if (txtDouble) txtDouble->SetText("*" + std::to_string(factor));
}

void PropsDouble::GiveTo(AICharacter& player) {
    // The player already holds one share, so 40 coins with a factor of 3 collect 80 more.
    player.CollectCoins(player.Attributes().coin * (int64_t{m_double} - 1));
}
