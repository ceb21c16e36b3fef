#pragma once

#include "engine/navigation/nav_geometry.h"
#include "engine/scene/component.h"

namespace engine {

/// Cuts a hole into the navigation mesh while it is switched on. It is an upright box or cylinder that
/// follows its object's place, scale and heading. Agents that stand in it slip out by the shortest way.
class NavObstacle final : public Component {
public:
    enum class Form { Box, Cylinder };

    static void Describe(TypeBuilder<NavObstacle>& type);

    NavCut WorldCut() const;

private:
    void WhenEnabled() override;
    void WhenDisabled() override;

    Form m_shape = Form::Box;
    Vec3 m_center;
    Vec3 m_size{1};  ///< A cylinder's diameter is the larger of its width and depth.
};

void Describe(EnumBuilder<NavObstacle::Form>& type);

}  // namespace engine
