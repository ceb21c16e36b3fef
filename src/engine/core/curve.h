#pragma once

#include <vector>

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;   ///< The slope on arrival.
    float outTangent = 0;  ///< The slope on leaving.
};

/// A cubic curve through keys in order of time. It holds its end values outside them, and is 0 without keys.
struct Curve {
    std::vector<CurveKey> keys;

    static Curve Linear(float fromTime, float fromValue, float toTime, float toValue);

    float Evaluate(float time) const;
    /// The time of the last key, or 0.
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
};

}  // namespace engine
