#pragma once

#include "engine/ui/rect_transform.h"

/// Takes the size that another rectangle's content asks for, when it starts and whenever it is told to.
class AdjustSize final : public engine::UiComponent {
public:
    static void Describe(engine::TypeBuilder<AdjustSize>& type);

    void UpdateSizeDelta();
    /// Lays the object out first.
    static engine::Vec2 GetPreferredSize(const engine::SceneObject& object);
    /// The least size if the object's `ContentSizeFitter` goes by that, else the preferred one.
    static float HandleSelfFittingAlongAxis(int axis, const engine::SceneObject& object);

    engine::Ref<engine::RectTransform> child;

private:
    void WhenStarted() override { UpdateSizeDelta(); }
};
