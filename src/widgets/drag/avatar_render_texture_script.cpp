/*
 * Renders a stage's camera into a texture that the raw image on this object shows, and turns the
 * model on that stage by swipes. At the start ConnectCamera links camera and image, PlaceModel
 * hangs the model under the stage's container, and the click and press handlers are put on the
 * object's relay. A press sets m_isPressed and m_lastX, which the physics step reads through
 * touchHandle to change the yaw in mX. ResetModle can bring in a model later and repeats the
 * placing and listening for it.
 */
#include "widgets/drag/avatar_render_texture_script.h"

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "widgets/relays/event_listener.h"

using namespace engine;

namespace {

/// In pixels a physics step.
constexpr float kFastestSwipe = 50;

/// A quarter more than the image has, so that the picture is smoothed as it is scaled down.
int TexturePixels(float units) {
    // Units 101.5 give 101 + 25 = 126 pixels. The lower bound of 1 keeps an image without a size
    // from asking for an empty texture.
    return std::max(1, static_cast<int>(units) + static_cast<int>(units * 0.25f));
}

bool Refuse(std::string_view reason) {
    Console::Error(reason);
    return false;
}

}  // namespace

void AvatarRenderTextureScript::Describe(TypeBuilder<AvatarRenderTextureScript>& type) {
    type.Base<Component>()
        .Field("AvatarRenderGO", &AvatarRenderTextureScript::AvatarRenderGO)
        .Field("ModelGO", &AvatarRenderTextureScript::ModelGO)
        .Field("CanRotModel", &AvatarRenderTextureScript::CanRotModel)
        .Field("mX", &AvatarRenderTextureScript::mX)
        .Field("SpeedX", &AvatarRenderTextureScript::SpeedX);
}

void AvatarRenderTextureScript::WhenStarted() {
    // A missing camera, or a missing container when there is a model, ends the start before the
    // click and the swipes are connected.
    if (!ConnectCamera() || (ModelGO && !PlaceModel())) return;
    if (ClickCallBack)
        EventTriggerListener::Get(Owner()).onClick = {this, &AvatarRenderTextureScript::onClick};
    if (ModelGO) ListenForSwipes();
}

bool AvatarRenderTextureScript::ConnectCamera() {
    const Ref<RawImage> image = GetComponent<RawImage>();
    if (!image) return Refuse("此组件必须挂在RawImage上！！！");
    if (!AvatarRenderGO) return Refuse("需要投影的场景为空！！！");
    const Ref<Transform> mount = AvatarRenderGO->GetTransform().Find("RenderTextureCamera");
    const Ref<Camera> camera = mount ? mount->Owner().GetComponent<Camera>() : nullptr;
    if (!camera) return Refuse("投影的场景里找不到相机,相机对象必须命名位[RenderTextureCamera]");

    const Vec2 size = image->GetRectTransform().Size();
    // The size is read once, so the texture keeps it if the image is resized later.
    camera->targetTexture = std::make_shared<RenderTexture>(TexturePixels(size.x), TexturePixels(size.y));
    image->SetTexture(camera->targetTexture);
    return true;
}

bool AvatarRenderTextureScript::PlaceModel() {
    const Ref<Transform> container =
        AvatarRenderGO ? AvatarRenderGO->GetTransform().Find("Container") : nullptr;
    if (!container) return Refuse("找不到模型挂载的节点,相机对象必须命名位[Container]");
    Transform& model = ModelGO->GetTransform();
    model.SetParent(container.Get(), false);
    // These follow the change of parent because they are relative to it. With CanRotModel on, the
    // rotation lasts until the next physics step, which writes the yaw from mX.
    model.SetLocalPosition({});
    model.SetLocalRotation({});
    model.SetLocalScale(Vec3(1));
    return true;
}

void AvatarRenderTextureScript::ListenForSwipes() {
    if (!CanRotModel) return;
    EventTriggerListener& relay = EventTriggerListener::Get(Owner());
    relay.onDown = {this, &AvatarRenderTextureScript::onDown};
    relay.onUp = {this, &AvatarRenderTextureScript::onUp};
}

void AvatarRenderTextureScript::ResetModle(const Ref<SceneObject>& go) {
    // Passing the model that is already shown keeps it and places it afresh.
    if (ModelGO && ModelGO != go) Destroy(ModelGO);
    ModelGO = go;
    if (ModelGO && PlaceModel()) ListenForSwipes();
}

void AvatarRenderTextureScript::Dispose() {
    if (AvatarRenderGO) Destroy(std::exchange(AvatarRenderGO, nullptr));
    Destroy(Ref<Component>(this));
}

void AvatarRenderTextureScript::onClick(const Ref<SceneObject>& image) {
    Notify(ClickCallBack, ModelGO ? ModelGO : image);
}

void AvatarRenderTextureScript::onDown(const Ref<SceneObject>& /*image*/) {
    m_isPressed = true;
    // Without this, the first step would count the distance from where the previous swipe ended.
    m_lastX = Input::MousePosition().x;
}

void AvatarRenderTextureScript::onUp(const Ref<SceneObject>& /*image*/) {
    m_isPressed = false;
}

void AvatarRenderTextureScript::touchHandle(float& changeX) {
    changeX = 0;
    if (!m_isPressed || Input::Touches().size() != 1) return;
    const float x = Input::MousePosition().x;
    // Storing the new position as the old one is read makes successive calls add up to the whole
    // swipe: x going 100, 110, 115 gives 10, then 5.
    changeX = x - std::exchange(m_lastX, x);
}

void AvatarRenderTextureScript::EveryPhysicsStep() {
    if (!CanRotModel || !ModelGO) return;
    float changeX = 0;
    touchHandle(changeX);
    // With the default SpeedX of -30 and a step of 0.02 s, 10 pixels turn the model by 10 * -30 *
    // 0.02 = -6 degrees, from 180 to 174. The clamp limits such a step to 30 degrees.
    mX += std::clamp(changeX, -kFastestSwipe, kFastestSwipe) * SpeedX * Time::FixedDelta();
    ModelGO->GetTransform().SetRotation(AngleAxis(mX, kUp));
}
