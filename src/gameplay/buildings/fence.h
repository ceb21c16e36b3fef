#pragma once

#include "gameplay/buildings/building.h"

/// Stops the enemies that run into its trigger, who then attack it until it falls.
class Fence : public Building {
public:
    EnumBuildingType BuildingType() const override { return EnumBuildingType::kFence; }

private:
    void WhenTriggerEntered(engine::Collider& other) override;
};
