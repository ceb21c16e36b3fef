#pragma once

#include <optional>
#include <vector>

#include "engine/navigation/nav_geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

/// Builds the world's navigation mesh when it is switched on, from the scenery as it stands then: the solid
/// colliders that belong to no rigid body, agent or obstacle. There is one mesh at a time, that of the
/// surface last switched on.
class NavSurface final : public Component, private NavMeshSettings {
public:
    static void Describe(TypeBuilder<NavSurface>& type);

private:
    friend class TypeBuilder<NavSurface>;

    void WhenEnabled() override;
    void WhenDisabled() override;

    std::vector<NavSolid> CollectScenery() const;
    Bounds Extent(const std::vector<NavSolid>& scenery) const;

    LayerMask m_layers = LayerMask::All();
    /// The width and depth, along the world's axes and around the object, that the mesh is limited to.
    std::optional<Vec2> m_size;
};

}  // namespace engine
