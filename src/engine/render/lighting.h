#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {

enum class Shadows { None, Hard, Soft };
void Describe(EnumBuilder<Shadows>& type);

/// The sun, shining along its object's +Z. Of several, the one enabled last counts.
class DirectionalLight : public Component {
public:
    static void Describe(TypeBuilder<DirectionalLight>& type);

    Color color{1, 0.96f, 0.86f, 1};
    float intensity = 0.5f;

    Shadows shadows = Shadows::Soft;
    float shadowStrength = 1;  ///< The share of this light that a shadow takes away.
    int shadowResolution = 1024;
    // Shadows fall on what is in view within this distance and between these heights. The less that is, the
    // finer they are.
    float shadowDistance = 60;
    float shadowFloor = 0;
    float shadowCeiling = 4;

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

/// The light that comes from all around, and the haze of distance. Of several, the one enabled last counts.
class Atmosphere : public Component {
public:
    static void Describe(TypeBuilder<Atmosphere>& type);

    static constexpr Color kDefaultSky{0.64f, 0.68f, 0.78f, 1};
    static constexpr Color kDefaultGround{0.52f, 0.48f, 0.48f, 1};

    Color skyColor = kDefaultSky;        ///< On what faces up.
    Color groundColor = kDefaultGround;  ///< On what faces down.
    Color fogColor;
    // Distances ahead of the camera. There is no fog unless it ends after it starts.
    float fogStart = 0;
    float fogEnd = 0;

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

}  // namespace engine
