#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace engine {

/// What a navigation mesh is made for, and how finely.
struct NavMeshSettings {
    float agentRadius = 0.4f;  ///< The clearance kept from walls, ledges and obstacles.
    float agentHeight = 1.8f;
    float maxClimb = 0.4f;
    float maxSlope = 45;
    float cellSize = 0.2f;
};

/// One body of the scenery, in world space.
struct NavSolid {
    std::vector<Vec3> triangles;  ///< Three corners each, clockwise from outside.
    Bounds bounds;
    bool convex = false;  ///< Whether it has an inside, which is then kept clear of mesh.
};

/// An upright box with rounded sides that is cut out of the mesh. With no width and depth it is a cylinder.
struct NavCut {
    Vec3 center;
    Vec3 halfSize;
    float radius = 0;
    Vec2 right{1, 0};  ///< Its own X axis on the ground, as (x, z).

    bool operator==(const NavCut&) const = default;
};

}  // namespace engine
