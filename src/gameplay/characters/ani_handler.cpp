/*
 * Registers the relay methods under the names that animation clips call, so these strings must
 * match the events in the clips.
 */
#include "gameplay/characters/ani_handler.h"

#include "engine/core/reflection.h"

void AniHandler::Describe(engine::TypeBuilder<AniHandler>& type) {
    type.Base<Component>()
        .Method("OnAttackDamage", &AniHandler::OnAttackDamage)
        .Method("OnAttackFinish", &AniHandler::OnAttackFinish)
        .Method("OnDropBegin", &AniHandler::OnDropBegin)
        .Method("OnDropEmit", &AniHandler::OnDropEmit)
        .Method("OnDropEnd", &AniHandler::OnDropEnd);
}
