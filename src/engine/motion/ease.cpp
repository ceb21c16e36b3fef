#include "engine/motion/ease.h"

#include <iterator>

#include "engine/core/reflection.h"

namespace engine {
namespace {

/// Four parabolic arcs, each a quarter as high as the next, of which the last is cut at its top.
float BounceIn(float t) {
    const float x = 2.75f * (1 - t);
    const auto arc = [x](float middle, float height) { return height - (x - middle) * (x - middle); };
    return std::max({arc(0, 1), arc(1.5f, 1 / 4.f), arc(2.25f, 1 / 16.f), arc(2.625f, 1 / 64.f)});
}

struct Family {
    const char* name;
    float (*in)(float);
};

/// In the order of `Ease`. The other two members of a family are mirror images of its ease-in.
constexpr Family kFamilies[] = {
    {"Sine", [](float t) { return 1 - std::cos(t * kPi / 2); }},
    {"Quad", [](float t) { return t * t; }},
    {"Cubic", [](float t) { return t * t * t; }},
    {"Quart", [](float t) { return t * t * t * t; }},
    {"Quint", [](float t) { return t * t * t * t * t; }},
    {"Expo", [](float t) { return std::exp2(10 * (t - 1)); }},
    {"Circ", [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {"Elastic", [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f); }},
    {"Back", [](float t) { return t * t * (t + 1.70158f * (t - 1)); }},
    {"Bounce", BounceIn},
};
constexpr const char* kDirections[] = {"In", "Out", "InOut"};
constexpr unsigned kCurvedCount = std::size(kFamilies) * std::size(kDirections);

}  // namespace

void Describe(EnumBuilder<Ease>& type) {
    type.Member("Linear", Ease::Linear);
    for (unsigned i = 0; i < kCurvedCount; ++i) {
        type.Member((std::string(kDirections[i % 3]) + kFamilies[i / 3].name).c_str(),
                    static_cast<Ease>(i + 1));
    }
}

float Evaluate(Ease ease, float t) {
    if (ease == Ease::OutQuad)
        return Clamp01(t) * (2 - Clamp01(t));  // The default, and by far the most common.
    const unsigned index = static_cast<unsigned>(ease) - 1;
    if (!(t > 0 && t < 1) || index >= kCurvedCount) return Clamp01(t);
    const auto in = kFamilies[index / 3].in;
    switch (index % 3) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

}  // namespace engine
