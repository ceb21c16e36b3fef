/*
 * Gives buttons their feedback: a sound on a click, and a sprite, a tint or a scale that follows
 * the pointer. The `Describe` functions expose the fields by name, and the handlers apply whatever
 * those fields hold at that moment. Sprites and tints change at once, whereas the scale button
 * animates its release and depends on the scale that it recorded when it started.
 */
#include "widgets/buttons/button_feedback.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/reflection.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "gameplay/sound/sound_mgr.h"

using namespace engine;

void RyAudio::Describe(TypeBuilder<RyAudio>& type) {
    type.Base<Component>()
        .Field("defalut", &RyAudio::defalut)
        .Field("down", &RyAudio::down)
        .Field("up", &RyAudio::up);
}

void RyAudio::WhenAwake() {
    if (const Ref<Button> button = GetComponent<Button>())
        button->onClick.AddListener({this, &RyAudio::Play});
}

void RyAudio::Play() {
    // The listener stays attached while the component is disabled, so the state is tested at each
    // click.
    if (Enabled() && defalut) SoundMgr::Instance()->PlayAudio(defalut, 1, false);
}

void RyBgImgButton::Describe(TypeBuilder<RyBgImgButton>& type) {
    type.Base<Component>()
        .Field("hoverSprite", &RyBgImgButton::hoverSprite)
        .Field("pressSprite", &RyBgImgButton::pressSprite)
        .Field("upSprite", &RyBgImgButton::upSprite)
        .Field("btnSprite", &RyBgImgButton::btnSprite);
}

void RyBgImgButton::Show(const Shared<Sprite>& sprite) {
    Owner().GetOrAddComponent<Image>().SetSprite(sprite);
}

void RyColorButton::Describe(TypeBuilder<RyColorButton>& type) {
    type.Base<Component>()
        .Field("hoverColor", &RyColorButton::hoverColor)
        .Field("pressColor", &RyColorButton::pressColor)
        .Field("disableColor", &RyColorButton::disableColor)
        .Field("imgs", &RyColorButton::imgs);
}

void RyColorButton::Tint(const Color& color) {
    for (const Ref<Image>& image : imgs) {
        if (image) image->SetColor(color);
    }
}

void RyScaleButton::Describe(TypeBuilder<RyScaleButton>& type) {
    type.Base<Component>()
        .Field("hoverScale", &RyScaleButton::hoverScale)
        .Field("pressScale", &RyScaleButton::pressScale)
        .Field("upScale", &RyScaleButton::upScale)
        .Field("upTime", &RyScaleButton::upTime)
        .Field("finalTime", &RyScaleButton::finalTime);
}

void RyScaleButton::OnPointerDown(PointerEvent& /*event*/) {
    // A press may come during the bounce of the last one. The running tween is ended first, or it
    // would go on overwriting the pressed scale.
    StopAnimations();
    ShowScale(pressScale);
}

void RyScaleButton::OnPointerUp(PointerEvent& /*event*/) {
    // With the default factors and a starting scale of 2, the press shows 1.8, the release grows
    // to 2.1 in 0.1 s, and the second tween returns to 2 in 0.05 s.
    if (m_selfScale) ScaleTo(upScale, upTime).OnComplete([this] { ScaleTo(1, finalTime); });
}

void RyScaleButton::ShowScale(float factor) {
    // Until `WhenStarted` has recorded the scale there is nothing to multiply, so earlier calls,
    // such as one from `WhenEnabled`, change nothing.
    if (m_selfScale) GetTransform().SetLocalScale(*m_selfScale * factor);
}

// Callers must have checked `m_selfScale`, which is dereferenced here without a test. The factor
// applies to the starting scale and not to the current one, so repeated presses do not add up.
Tween RyScaleButton::ScaleTo(float factor, float duration) {
    return Keep(Tweens::Scale(GetTransform(), *m_selfScale * factor, duration));
}
