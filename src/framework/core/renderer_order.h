#pragma once

#include "engine/scene/component.h"

/// Gives a window, or the renderers of a scene object, a place in the drawing order.
class CRendererOrder : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CRendererOrder>& type);

    /// Applies `order`, as it does by itself when it starts.
    void Init();

    int order = 0;
    /// True makes the object a canvas of its own that the pointer can hit; false sorts its active renderers.
    bool isUI = true;
    bool isRaycast = true;  ///< Files may set it; it has no effect.

private:
    void WhenStarted() override { Init(); }
};
