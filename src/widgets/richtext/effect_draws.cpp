/*
 * Passes frames, boxes and releases on to whichever effect slots are filled.
 */
#include "widgets/richtext/effect_draws.h"

#include "engine/ui/canvas_renderer.h"

namespace QEL {

void EffectDrawObjec::Set(const engine::Rect& box) {
    for (const auto& effect : m_Effects) {
        if (auto* jitter = dynamic_cast<OffsetEffect*>(effect.get())) jitter->Set(box);
    }
    // It would move in jerks from pixel to pixel.
    canvasRenderer().SetSnapsToPixels(false);
}

void EffectDrawObjec::UpdateSelf(float deltaTime) {
    for (const auto& effect : m_Effects) {
        if (effect) effect->UpdateEffect(*this, deltaTime);
    }
}

void EffectDrawObjec::Release() {
    // The base clears the mesh and restores full alpha; the effects then reset their own state, so
    // that a blink starts opaque in the next use too.
    DrawObject::Release();
    for (const auto& effect : m_Effects) {
        if (effect) effect->Release();
    }
}

}  // namespace QEL
