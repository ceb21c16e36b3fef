#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

class Mesh;

/// The fragments of one burst. They fly, bounce and shrink away, and then it destroys its object.
class Debris : public Renderer {
public:
    struct Piece {
        Shared<Mesh> mesh;
        Mat4 shape;  ///< The turn and scale that the mesh had when it burst.
        Vec3 position;
        Vec3 velocity;
        Vec3 spin;  ///< Along the axis; degrees a second.
        Quat rotation;
        float restHeight = 0;  ///< That of its middle when it lies on the ground.
        float timeLeft = 0;
    };

    std::vector<Piece> pieces;

private:
    void EveryFrame() override;
    bool Submit(const Camera& camera, DrawList& list) override;
};

}  // namespace engine
