#pragma once

#include <vector>

#include "engine/render/mesh.h"

namespace engine {

/// One piece of a mesh that was cut up.
struct Fragment {
    Shared<Mesh> mesh;  ///< Around its own middle.
    Vec3 center;        ///< Where that lay in the whole.
};

/// Cuts a mesh, which may be several closed shapes that overlap, into `count` closed fragments; into fewer if
/// it has no volume to cut. The same mesh always gives the same fragments.
std::vector<Fragment> CutIntoFragments(const MeshData& whole, int count);

}  // namespace engine
