#pragma once

#include <optional>

#include "engine/core/geometry.h"
#include "widgets/richtext/tweener.h"

namespace QEL {

class Draw;

/// Animates a whole draw object without touching its mesh.
class IEffect {
public:
    virtual ~IEffect() = default;

    virtual void UpdateEffect(Draw& draw, float deltaTime) = 0;
    /// Makes it ready for another use.
    virtual void Release() = 0;
};

/// Blinks in real time: fades out and in again by small steps, and rests when it is opaque.
class AlphaEffect final : public IEffect {
public:
    void UpdateEffect(Draw& draw, float deltaTime) override;
    void Release() override { *this = {}; }

private:
    static constexpr float kStepSeconds = 0.05f;

    std::optional<float> last_update_time;
    bool isFoward = false;
    float space_timer = kStepSeconds;
    float alpha = 1;
};

/// Jitters: glides from the lowest corner of a box to the highest and back, a second each way.
class OffsetEffect final : public IEffect {
public:
    OffsetEffect();
    OffsetEffect(const OffsetEffect&) = delete;
    OffsetEffect& operator=(const OffsetEffect&) = delete;

    void Set(const engine::Rect& box) { m_box = box; }
    void UpdateEffect(Draw& draw, float deltaTime) override;
    void Release() override { m_box = kDefaultBox; }

private:
    static constexpr engine::Rect kDefaultBox{-5, -5, 10, 10};

    engine::Rect m_box = kDefaultBox;
    engine::Vec2 m_offset;
    Tweener m_tweener;
};

}  // namespace QEL
