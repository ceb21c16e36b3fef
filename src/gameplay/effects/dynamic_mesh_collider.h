#pragma once

#include "engine/scene/component.h"

namespace engine {
class Mesh;
class MeshCollider;
class SkinnedMeshRenderer;
}  // namespace engine

/// Gives a mesh collider the pose of a skinned mesh, every few frames.
class DynamicMeshCollider final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<DynamicMeshCollider>& type);

    engine::Ref<engine::SkinnedMeshRenderer> smr;
    engine::Ref<engine::MeshCollider> meshCollider;
    int refreshRate = 10;  ///< In frames.

private:
    void WhenAwake() override;
    void EveryFrame() override;

    engine::Shared<engine::Mesh> m_mesh;
    int m_curFrame = 0;
};
