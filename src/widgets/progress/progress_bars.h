#pragma once

#include <vector>

#include "engine/motion/routine.h"
#include "widgets/common/animated_widget.h"
#include "widgets/common/callbacks.h"

namespace engine {
class Image;
}

/// Shows a value in 0..1 as the fill amount of an image.
class RyProgressBar final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RyProgressBar>& type);

    void SetValue(float percent);
    /// A `maxValue` of 0 empties the bar.
    void SetValue(int value, int maxValue);
    float GetValue() const;

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> forground;
};

enum class EDynamicNodeType { kHorizontal, kVertical };
void Describe(engine::EnumBuilder<EDynamicNodeType>& type);

/// A progress bar with markers that fly onto it, and a handle that rides along while it fills.
class RyDynamicNodeProg final : public AnimatedWidget {
public:
    static void Describe(engine::TypeBuilder<RyDynamicNodeProg>& type);

    void SetValue(float prog) { nbProgressBar->SetValue(prog); }
    float GetValue() const { return nbProgressBar->GetValue(); }
    void Reset() { SetValue(0); }

    /// Sends a marker to each value, the last first. Despite its name, `immediately` waits `gap` seconds
    /// after each; otherwise all set off at once. `initComplete` does not wait for them to arrive.
    void Init(std::vector<float> nodeValues, bool immediately, PlainCallback initComplete);
    /// The local position that stands for a value.
    engine::Vec3 GetNodeOffset(float value) const;
    /// Fills the bar from empty, at an even pace.
    void Runing(float duration);

    engine::Shared<engine::Template> nodeTemplate;
    engine::Ref<RyProgressBar> nbProgressBar;
    EDynamicNodeType eDynamicNodeType = EDynamicNodeType::kHorizontal;
    float gap = 0;
    engine::Ref<engine::RectTransform> handle;

private:
    engine::Routine SendNodes(std::vector<float> values, bool waits, PlainCallback complete);
    void SendNode(float value);
};
