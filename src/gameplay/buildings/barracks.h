#pragma once

#include "gameplay/buildings/building.h"

namespace engine {
class Text;
}

class AICharacter;

/// Where the player, standing in its trigger, pays for soldiers. The level is lost with it.
class Barracks : public Building {
public:
    static void Describe(engine::TypeBuilder<Barracks>& type);

    EnumBuildingType BuildingType() const override { return EnumBuildingType::kBarracks; }
    void Init(const engine::Ref<::BuildPoint>& bp) override;

    // For the level's player only.
    void StartRecruit(const engine::Ref<AICharacter>& character);
    void StopRecruit(const engine::Ref<AICharacter>& character);

    int recruitCoin = 50;         ///< The price of a soldier.
    float recruitCoinHeight = 5;  ///< Above the barracks, where the coins fly to.
    int recruitCoinCount = 9;     ///< How many of them are shown.
    float recruitCoinInterval = 0.1f;
    float recruitCoinDuration = 0.5f;
    engine::Ref<engine::Transform> bornPoint;
    engine::Ref<engine::Text> txtCoin;

private:
    void WhenTriggerEntered(engine::Collider& other) override;
    void WhenTriggerLeft(engine::Collider& other) override;
    void WhenDisabled() override;
};
