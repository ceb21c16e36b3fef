#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class Mesh;

/// An object that carries part of a skin: a rod from its origin to `tip`, in its own space.
struct SkinBone {
    static void Describe(TypeBuilder<SkinBone>& type);

    Ref<Transform> transform;
    Vec3 tip;
};

/// Draws a mesh that bends with its bones. When it wakes, each vertex is tied to the bones nearest to it, as
/// they stand then.
class SkinnedMeshRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& type);

    /// Replaces the content of `result` with the mesh in its present pose, in this object's space.
    void BakeMesh(Mesh& result);

private:
    /// A bone's share in a vertex. The shares of a vertex sum to 1.
    struct Tie {
        uint32_t vertex;
        uint32_t bone;
        float weight;
    };

    void WhenAwake() override;
    bool Submit(const Camera& camera, DrawList& list) override;

    /// From the bone's space to this object's.
    Mat4 PlaceOf(const SkinBone& bone) const;
    void TieVertices();
    const Mesh& PosedMesh();
    /// Answers whether any bone has moved since the last call.
    bool FollowBones();

    Shared<Mesh> m_mesh;
    std::vector<SkinBone> m_bones;
    float m_blend = 0.2f;  ///< How much further away than the nearest a bone may be and still have a share.

    std::vector<Tie> m_ties;
    std::vector<Mat4> m_meshToBone;
    std::vector<Mat4> m_motions;  ///< What each bone does to its vertices.
    uint64_t m_stamp = 0;
    Shared<Mesh> m_posed;
    std::vector<Vec3> m_vertices;
    std::vector<Vec3> m_normals;
};

}  // namespace engine
