#pragma once

#include "engine/render/batch_drawer.h"
#include "engine/render/material.h"
#include "engine/render/multisample_buffer.h"
#include "engine/render/shadow_map.h"

namespace engine {

class Atmosphere;

/// What lights a scene. Either may be missing, and is then replaced by plain daylight.
struct Lighting {
    const DirectionalLight* sun = nullptr;
    const Atmosphere* atmosphere = nullptr;
};

/// Paints the passes of a frame. Needs a window.
class Painter {
public:
    Painter();

    /// Clears the screen to black, unless a camera is about to cover it.
    void BeginFrame(bool screenWillBeCovered);
    /// The shadows, and then what the camera sees.
    void PaintCamera(const Camera& camera, const DrawList& list, const Lighting& lighting, bool antiAliasing);
    void PaintOverlay(const DrawList& list);

    /// Gives back the memory that anti-aliasing takes, until it is next used.
    void ReleaseSamples() { m_samples.Release(); }

    const DrawStats& Stats() const { return m_stats; }

private:
    /// Draws the shadow map if there is need, and sets `pass` up to use it.
    void PaintShadows(const Camera& camera, const DrawList& list, const DirectionalLight& sun, Pass& pass);
    void PaintVisible(const DrawList& list, const Pass& pass);
    void RehearseEffects(const Pass& pass);

    Material m_casterMaterial;
    Batcher m_batcher;
    BatchDrawer m_drawer;
    ShadowMap m_shadowMap;
    MultisampleBuffer m_samples;
    DrawStats m_stats;
    bool m_hasRehearsed = false;
};

}  // namespace engine
