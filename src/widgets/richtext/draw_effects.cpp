/*
 * Steps the two effects: one blinks through the renderer's alpha, the other jitters by moving the
 * object's rectangle.
 */
#include "widgets/richtext/draw_effects.h"

#include "engine/core/time.h"
#include "engine/ui/canvas_renderer.h"
#include "widgets/richtext/draw_object.h"
#include "widgets/richtext/tools.h"

namespace QEL {
namespace {

constexpr float kAlphaStep = 0.05f;
constexpr float kRestSeconds = 0.5f;

}  // namespace

void AlphaEffect::UpdateEffect(Draw& draw, float) {
    const float now = engine::Time::RealNow();
    // The first call only starts the clock.
    if (!last_update_time) last_update_time = now;
    if (now - *last_update_time <= space_timer) return;

    last_update_time = now;
    alpha += isFoward ? kAlphaStep : -kAlphaStep;
    // Must see `alpha` before it is clamped: a step past 1, say to 1.05, earns the long rest,
    // while one below 0 turns round at the usual pace.
    space_timer = alpha > 1 ? kRestSeconds : kStepSeconds;
    if (alpha < 0 || alpha > 1) isFoward = !isFoward;
    alpha = std::min(std::abs(alpha), 1.f);
    draw.canvasRenderer().SetAlpha(alpha);
}

OffsetEffect::OffsetEffect() {
    m_tweener.method = Tweener::Method::EaseInOut;
    m_tweener.style = Tweener::Style::PingPong;
    // Holds `this`, so the effect must not be copied or moved.
    m_tweener.OnUpdate = [this](float value, bool) { m_offset = m_box.Min() + m_box.Size() * value; };
}

void OffsetEffect::UpdateEffect(Draw& draw, float deltaTime) {
    // Goes first, since it sets `m_offset` through `OnUpdate`.
    m_tweener.Update(deltaTime);
    Tools::UpdateRect(draw.GetRectTransform(), m_offset);
}

}  // namespace QEL
