#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

/// Keeps labels of the UI's low layer over objects of the world.
class PlayerHud final : public engine::Component {
public:
    /// Call it once the UI root is set up, before the first label is made.
    void Init();
    /// A copy of `hub` on the layer.
    engine::Transform& MakeHUD(const engine::SceneObject& hub) const;
    /// Gives the player a hidden label, unless it has one.
    void AddPlayer(engine::Transform& player, const engine::SceneObject& hub);
    /// Does nothing for an object without a label.
    void ShowHub(const engine::Transform& hider, bool isShow) const;
    /// Destroys every label.
    void Reset();

private:
    struct Hook {
        engine::Ref<engine::Transform> player;
        engine::Ref<engine::RectTransform> label;
    };

    void EveryFrame() override;

    engine::Ref<engine::RectTransform> LabelOf(const engine::Transform& player) const;

    std::vector<Hook> m_playerHook;
    engine::Ref<engine::Transform> m_root;
    engine::Ref<engine::Canvas> m_uiCanvas;
    engine::Ref<engine::Camera> m_uiCam;
};
