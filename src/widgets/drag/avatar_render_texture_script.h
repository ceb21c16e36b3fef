#pragma once

#include "engine/scene/component.h"
#include "widgets/common/callbacks.h"

/// Shows a model in the raw image on its object, and turns it by a sideways swipe. The model stands on a
/// stage whose child "RenderTextureCamera" looks at its child "Container". A broken set-up is logged, and
/// leaves the image empty.
class AvatarRenderTextureScript final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AvatarRenderTextureScript>& type);

    /// Destroys the current model and shows this one, if any.
    void ResetModle(const engine::Ref<engine::SceneObject>& go);
    /// Destroys the stage and this component.
    void Dispose();

    // The callbacks of the image's `EventTriggerListener`.
    void onClick(const engine::Ref<engine::SceneObject>& image);
    void onDown(const engine::Ref<engine::SceneObject>& image);
    void onUp(const engine::Ref<engine::SceneObject>& image);
    /// Gives the pixels swiped since the last call, if a single finger is down and it began on the image.
    void touchHandle(float& changeX);

    engine::Ref<engine::SceneObject> AvatarRenderGO;  ///< The stage.
    engine::Ref<engine::SceneObject> ModelGO;
    /// Takes the model, or the image's object without one. Heard only if it is set before the component
    /// starts.
    ObjectCallback ClickCallBack;
    bool CanRotModel = true;
    float mX = 180;      ///< The model's yaw.
    float SpeedX = -30;  ///< Degrees a second, for each pixel swiped in a physics step.

private:
    void WhenStarted() override;
    void WhenDisabled() override { m_isPressed = false; }
    void EveryPhysicsStep() override;

    // These answer false after logging what is missing.
    bool ConnectCamera();
    bool PlaceModel();
    void ListenForSwipes();

    bool m_isPressed = false;
    float m_lastX = 0;
};
