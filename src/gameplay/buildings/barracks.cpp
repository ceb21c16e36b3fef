/*
 * Makes the barracks the player's recruitTarget for as long as the player stands in its trigger.
 * Entering sets the target, while leaving or disabling the barracks clears it. Each path goes
 * through StartRecruit or StopRecruit, which ignore a null character and one that is not the
 * player.
 */
#include "gameplay/buildings/barracks.h"

#include "engine/core/reflection.h"
#include "engine/ui/text.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/level_mgr.h"

using namespace engine;

void Barracks::Describe(TypeBuilder<Barracks>& type) {
    type.Base<Building>()
        .Field("recruitCoin", &Barracks::recruitCoin)
        .Field("recruitCoinHeight", &Barracks::recruitCoinHeight)
        .Field("recruitCoinCount", &Barracks::recruitCoinCount)
        .Field("recruitCoinInterval", &Barracks::recruitCoinInterval)
        .Field("recruitCoinDuration", &Barracks::recruitCoinDuration)
        .Field("bornPoint", &Barracks::bornPoint)
        .Field("txtCoin", &Barracks::txtCoin);
}

void Barracks::Init(const Ref<::BuildPoint>& bp) {
    Building::Init(bp);
    // The label is written only here, so a later change of recruitCoin shows after the next Init.
    if (txtCoin) txtCoin->SetText(std::to_string(recruitCoin));
}

void Barracks::WhenTriggerEntered(Collider& other) {
    StartRecruit(PlayerOf(other));
}

void Barracks::WhenTriggerLeft(Collider& other) {
    StopRecruit(PlayerOf(other));
}

void Barracks::WhenDisabled() {
    // A trigger that is switched off reports no exit.
    if (const auto level = LevelMgr::Instance()) StopRecruit(level->Player());
}

void Barracks::StartRecruit(const Ref<AICharacter>& character) {
    if (character && character->IsPlayer()) character->Attributes().recruitTarget = this;
}

void Barracks::StopRecruit(const Ref<AICharacter>& character) {
    if (!character || !character->IsPlayer()) return;
    Ref<Barracks>& target = character->Attributes().recruitTarget;
    // Clears only its own claim: if the player entered another barracks before leaving this one,
    // that newer target stays.
    if (target == this) target = nullptr;
}
