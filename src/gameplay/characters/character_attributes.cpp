/*
 * Binds the tuning fields to the names under which reflection knows them, and prunes the list of
 * building sites. The fields that Describe leaves out, such as the coins, the current HP and the
 * targets, are filled in by other code while the character lives.
 */
#include "gameplay/characters/character_attributes.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/reflection.h"
#include "gameplay/buildings/build_point.h"

using namespace engine;

void CharacterAttributes::Describe(TypeBuilder<CharacterAttributes>& type) {
    type.Base<Component>()
        .Field("campId", &CharacterAttributes::campId)
        .Field("maxHP", &CharacterAttributes::maxHP)
        .Field("warnRange", &CharacterAttributes::warnRange)
        .Field("attackRange", &CharacterAttributes::attackRange)
        .Field("attackInterval", &CharacterAttributes::attackInterval)
        .Field("attackDamage", &CharacterAttributes::attackDamage)
        .Field("onceAttackCount", &CharacterAttributes::onceAttackCount)
        .Field("useCoinInterval", &CharacterAttributes::useCoinInterval)
        .Field("useCoinDuration", &CharacterAttributes::useCoinDuration)
        .Field("useCoinAudio", &CharacterAttributes::useCoinAudio)
        .Field("useCoinVolume", &CharacterAttributes::useCoinVolume);
}

// The null test comes first because the second test dereferences the site. The sites that remain
// keep their order.
void CharacterAttributes::UpdateBuildTargets() {
    std::erase_if(buildTargets, [](const Ref<BuildPoint>& site) { return !site || site->IsBuildOver(); });
}
