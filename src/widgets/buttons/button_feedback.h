#pragma once

#include <vector>

#include "engine/ui/pointer_event.h"
#include "widgets/common/animated_widget.h"

namespace engine {
class AudioClip;
class Image;
class Sprite;
}  // namespace engine

/// Plays a sound whenever the button on its object is clicked.
class RyAudio final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RyAudio>& type);

    engine::Shared<engine::AudioClip> defalut;
    // Files may set these; they are not played.
    engine::Shared<engine::AudioClip> down;
    engine::Shared<engine::AudioClip> up;

private:
    void WhenAwake() override;
    void Play();
};

/// What a component implements to follow the pointer over and on its object.
struct PressFeedback : engine::PointerEnterHandler,
                       engine::PointerExitHandler,
                       engine::PointerDownHandler,
                       engine::PointerUpHandler {};

/// Gives its image a sprite for each thing that the pointer does.
class RyBgImgButton final : public engine::Component, public PressFeedback {
public:
    static void Describe(engine::TypeBuilder<RyBgImgButton>& type);

    void OnPointerEnter(engine::PointerEvent& /*event*/) override { Show(hoverSprite); }
    void OnPointerExit(engine::PointerEvent& /*event*/) override { Show(btnSprite); }
    void OnPointerDown(engine::PointerEvent& /*event*/) override { Show(pressSprite); }
    void OnPointerUp(engine::PointerEvent& /*event*/) override { Show(upSprite); }

    engine::Shared<engine::Sprite> hoverSprite;
    engine::Shared<engine::Sprite> pressSprite;
    engine::Shared<engine::Sprite> upSprite;
    engine::Shared<engine::Sprite> btnSprite;  ///< At rest.

private:
    void WhenAwake() override { Show(btnSprite); }
    void Show(const engine::Shared<engine::Sprite>& sprite);
};

/// Tints a set of images while the pointer hovers or presses; at rest they are white.
class RyColorButton final : public engine::Component, public PressFeedback {
public:
    static void Describe(engine::TypeBuilder<RyColorButton>& type);

    void OnPointerEnter(engine::PointerEvent& /*event*/) override { Tint(hoverColor); }
    void OnPointerExit(engine::PointerEvent& /*event*/) override { Tint(engine::kWhite); }
    void OnPointerDown(engine::PointerEvent& /*event*/) override { Tint(pressColor); }
    void OnPointerUp(engine::PointerEvent& /*event*/) override { Tint(engine::kWhite); }

    engine::Color hoverColor = engine::kWhite;
    engine::Color pressColor{kDimmed, kDimmed, kDimmed, 1};
    engine::Color disableColor{kDimmed, kDimmed, kDimmed,
                               128 / 255.f};  ///< Files may set it; it has no effect.
    std::vector<engine::Ref<engine::Image>> imgs;

private:
    static constexpr float kDimmed = 200 / 255.f;

    void Tint(const engine::Color& color);
};

/// Shrinks under the finger and bounces back when let go. The scales are factors of the one it starts with.
class RyScaleButton final : public AnimatedWidget, public PressFeedback {
public:
    static void Describe(engine::TypeBuilder<RyScaleButton>& type);

    void OnPointerEnter(engine::PointerEvent& /*event*/) override { ShowScale(hoverScale); }
    void OnPointerExit(engine::PointerEvent& /*event*/) override { ShowScale(1); }
    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;

    float hoverScale = 1;
    float pressScale = 0.9f;
    float upScale = 1.05f;
    float upTime = 0.1f;      ///< Seconds from the release to `upScale`.
    float finalTime = 0.05f;  ///< Seconds from there to rest.

private:
    void WhenStarted() override { m_selfScale = GetTransform().LocalScale(); }
    /// A click often hides its button, which must not come back pressed.
    void WhenEnabled() override { ShowScale(1); }

    void ShowScale(float factor);
    engine::Tween ScaleTo(float factor, float duration);

    std::optional<engine::Vec3> m_selfScale;
};
