/*
 * Finds the two keys around a time and blends them with a cubic Hermite curve, whose tangents are
 * slopes per unit of time.
 */
#include "engine/core/curve.h"

#include <algorithm>

namespace engine {

Curve Curve::Linear(float fromTime, float fromValue, float toTime, float toValue) {
    const float slope = fromTime == toTime ? 0 : (toValue - fromValue) / (toTime - fromTime);
    return {{{fromTime, fromValue, slope, slope}, {toTime, toValue, slope, slope}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Strictly later, so `span` is above 0 and the last of several keys at one time starts the
    // segment.
    const auto next =
        std::find_if(keys.begin(), keys.end(), [&](const CurveKey& key) { return key.time > time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const CurveKey& from = next[-1];
    const CurveKey& to = *next;
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float u = 1 - t;
    // At t = 0.5 the first weight is 0.25 * 2 = 0.5, and equal tangents cancel out.
    return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
           span * t * u * (from.outTangent * u - to.inTangent * t);
}

}  // namespace engine
