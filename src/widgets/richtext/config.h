#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/render/font.h"

namespace QEL {

/// Numbered like `engine::TextAnchor`. `Null` leaves the choice to the label.
enum class Anchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
    Null,
};

/// Where a node sits in a line that is higher than it. `Default` leaves the choice to the label.
enum class LineAlignment { Top, Center, Bottom, Default };
void Describe(engine::EnumBuilder<LineAlignment>& type);

enum class EffectType { Null, Shadow, Outline };

/// The style in force at a point of the markup.
struct Config {
    /// Whether the two look alike: the settings of an effect that is off do not count.
    bool isSame(const Config& other) const;
    bool operator==(const Config&) const = default;

    Anchor anchor = Anchor::Null;
    engine::Shared<engine::Font> font;
    engine::FontStyle fontStyle = engine::FontStyle::Normal;
    int fontSize = 0;
    engine::Color fontColor;
    bool isUnderline = false;
    bool isStrickout = false;
    bool isBlink = false;
    bool isDyncUnderline = false;
    bool isDyncStrickout = false;
    int dyncSpeed = 0;  ///< Units a second by which animated lines grow.
    /// The box across which the text jitters, if it does.
    std::optional<engine::Rect> offsetRect;
    EffectType effectType = EffectType::Null;
    engine::Color effectColor = engine::kBlack;
    engine::Vec2 effectDistance;
    LineAlignment lineAlignment = LineAlignment::Default;
};

}  // namespace QEL
