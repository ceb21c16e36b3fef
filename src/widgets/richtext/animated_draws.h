#pragma once

// The draw objects that build their own mesh in every frame.

#include <vector>

#include "widgets/richtext/effect_draws.h"

namespace QEL {

class TextNode;
struct Cartoon;

/// Underlines and strike-outs that grow, one after the other in the order they were added.
class OutlineDraw : public EffectDrawObjec {
public:
    struct Line {
        engine::Ref<TextNode> node;  ///< Gives it its shadow or outline.
        engine::Vec2 leftPos;
        float width = 0;
        float height = 0;
        engine::Color color;
        engine::Vec2 uv;
        int dynSpeed = 0;  ///< Units a second.
    };

    DrawType type() const override { return DrawType::Outline; }
    bool isOpenAlpha() const { return GetOpen(0); }
    void SetOpenAlpha(bool open) { SetOpen<AlphaEffect>(0, open); }

    void AddLine(const Line& line);
    void UpdateSelf(float deltaTime) override;
    /// Drops the lines but keeps the progress, so that they do not grow anew whenever the label is rebuilt.
    void Release() override;

private:
    void Grow(float seconds);
    void Rebuild(engine::RebuildPass pass) override;

    std::vector<Line> m_lines;
    float currentWidth = 0;
};

/// Every place at which a label shows one emoji.
class CartoonDraw : public EffectDrawObjec {
public:
    DrawType type() const override { return DrawType::Cartoon; }
    bool isOpenAlpha() const { return GetOpen(0); }
    void SetOpenAlpha(bool open) { SetOpen<AlphaEffect>(0, open); }
    bool isOpenOffset() const { return GetOpen(1); }
    void SetOpenOffset(bool open) { SetOpen<OffsetEffect>(1, open); }

    void Add(const engine::Vec2& leftPos, float width, float height, const engine::Color& color);
    void UpdateSelf(float deltaTime) override;
    void Release() override;

    engine::Shared<const Cartoon> cartoon;

private:
    struct Data {
        engine::Rect area;
        engine::Color32 color;
    };

    bool HasFrames() const;
    void UpdateAnim(float deltaTime);
    void Rebuild(engine::RebuildPass pass) override;

    std::vector<Data> mData;
    size_t frameIndex = 0;
    float mDelta = 0;
};

}  // namespace QEL
