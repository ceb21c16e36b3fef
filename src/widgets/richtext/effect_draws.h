#pragma once

// The draw objects that blink or jitter as a whole.

#include <array>
#include <memory>

#include "widgets/richtext/draw_effects.h"
#include "widgets/richtext/draw_object.h"

namespace QEL {

/// A draw object with two slots for effects, which run in the slots' order.
class EffectDrawObjec : public DrawObject {
public:
    bool GetOpen(size_t index) const { return m_Effects.at(index) != nullptr; }

    /// Fills an empty slot with a new `T`, or empties it.
    template <class T>
    void SetOpen(size_t index, bool open) {
        if (GetOpen(index) != open) m_Effects[index] = open ? std::make_unique<T>() : nullptr;
    }

    /// Gives its jitter, if it has one, this box.
    void Set(const engine::Rect& box);
    void Set(float xMin, float yMin, float xMax, float yMax) {
        Set(engine::Rect::FromMinMax({xMin, yMin}, {xMax, yMax}));
    }
    void UpdateSelf(float deltaTime) override;
    void Release() override;

private:
    std::array<std::unique_ptr<IEffect>, 2> m_Effects;
};

class AlphaDraw : public EffectDrawObjec {
public:
    AlphaDraw() { SetOpen<AlphaEffect>(0, true); }
    DrawType type() const override { return DrawType::Alpha; }
};

class OffsetDraw : public EffectDrawObjec {
public:
    OffsetDraw() { SetOpen<OffsetEffect>(0, true); }
    DrawType type() const override { return DrawType::Offset; }
};

class AlphaOffsetDraw : public OffsetDraw {
public:
    AlphaOffsetDraw() { SetOpen<AlphaEffect>(1, true); }
    DrawType type() const override { return DrawType::OffsetAndAlpha; }
};

}  // namespace QEL
