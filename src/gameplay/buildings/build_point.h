#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class AICharacter;
class Building;

/// A construction site. The player pays while standing in its trigger, and each coin that lands raises its
/// building further. It hides once the building is finished, until damage opens it again.
class BuildPoint : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<BuildPoint>& type);

    bool IsBuildOver() const { return m_isBuildOver; }
    /// The coins paid so far.
    int UseCoin() const { return m_useCoin; }
    void SetUseCoin(int paid);
    /// Where spent coins fly to.
    engine::Vec3 CoinTarget() const;

    /// Opens the site with that share of its price paid, and its panel `height` above its first place.
    void Rebuild(float progress, float height);
    /// Brings the building in line with the coins paid. The first call creates it.
    void UpdateBuilding();
    Building& CreateBuilding() const;
    void UpdateCanvasHeight(float height);

    // For the level's player only.
    void StartBuild(const engine::Ref<AICharacter>& character);
    void StopBuild(const engine::Ref<AICharacter>& character);

    engine::Shared<engine::Template> buildTemplate;
    int buildCoin = 25;
    std::string buildName = "Building";
    engine::Ref<engine::Transform> topNode;  ///< The floating panel, which rides on the rising building.
    engine::Ref<engine::Image> imgCoin;
    engine::Ref<engine::Text> txtCoin;  ///< What is left to pay.
    engine::Ref<engine::Text> txtName;
    bool IsRebuild = false;      ///< Opens again when its building is destroyed.
    bool IsInitBuilded = false;  ///< Starts paid and finished.

private:
    void WhenStarted() override;
    void EveryFrame() override;
    void WhenTriggerEntered(engine::Collider& other) override;
    void WhenTriggerLeft(engine::Collider& other) override;

    engine::Ref<Building> m_building;
    int m_useCoin = 0;
    bool m_isBuildOver = false;
    float m_topInitY = 0;
};
