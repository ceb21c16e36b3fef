#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// Fades everything on and below its object, and can make it deaf or transparent to the pointer.
class CanvasGroup final : public Component {
public:
    static void Describe(TypeBuilder<CanvasGroup>& type);

    /// What the groups on and above an object add up to.
    struct Effect {
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const SceneObject& object);

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = Clamp01(alpha); }
    /// Whether the controls below react.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    /// Whether the graphics below are hit at all.
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }

private:
    void WhenEnabled() override { Announce(); }
    void WhenDisabled() override { Announce(); }
    void Announce();
    void RefreshControls();

    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

}  // namespace engine
