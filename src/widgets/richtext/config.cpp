/*
 * Names the line alignments for reflection and compares styles by their look.
 */
#include "widgets/richtext/config.h"

#include "engine/core/reflection.h"

namespace QEL {

void Describe(engine::EnumBuilder<LineAlignment>& type) {
    type.Member("Top", LineAlignment::Top)
        .Member("Center", LineAlignment::Center)
        .Member("Bottom", LineAlignment::Bottom)
        .Member("Default", LineAlignment::Default);
}

bool Config::isSame(const Config& other) const {
    if (effectType != EffectType::Null) return *this == other;
    // With our effect settings put in, only the other fields can differ. `effectType` is still
    // compared, so Null never matches Shadow.
    Config plain = other;
    plain.effectColor = effectColor;
    plain.effectDistance = effectDistance;
    return *this == plain;
}

}  // namespace QEL
