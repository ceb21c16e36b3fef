/*
 * Bends a mesh on the processor, as a weighted sum of what each bone does to a vertex. Waking
 * records where the bones stand, ties the vertices to them and clones the mesh. Drawing and baking
 * both go through `PosedMesh`, which computes the clone anew only when `FollowBones` finds a newer
 * stamp, and otherwise hands out the last pose. Where waking made no clone, the mesh is shown as
 * it is.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <numeric>

#include <glm/matrix.hpp>

#include "engine/core/reflection.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

// Keeps the division in `TieVertices` defined at a blend of 0, where practically only the nearest
// bone gets a share.
constexpr float kLeastBlend = 1e-4f;

struct Rod {
    float DistanceTo(const Vec3& point) const {
        const float along = Clamp01(glm::dot(point - from, to - from) / SqrLength(to - from));
        return glm::distance(point, LerpUnclamped(from, to, along));
    }

    Vec3 from, to;
};

/// From the world to the transform's space. Unlike an inverted matrix, it is finite at a scale of 0.
Mat4 WorldToLocal(const Transform& transform) {
    const Vec3& scale = transform.LocalScale();
    const auto inverse = [](float factor) { return factor != 0 ? 1 / factor : 0; };
    // The steps of the transform undone in reverse: the rightmost factor, the position, goes
    // first, then the rotation, then the scale.
    const Mat4 fromParent = Compose({}, Quat(), {inverse(scale.x), inverse(scale.y), inverse(scale.z)}) *
                            Compose({}, Inverse(transform.LocalRotation()), Vec3(1)) *
                            Compose(-transform.LocalPosition(), Quat(), Vec3(1));
    return transform.Parent() ? fromParent * WorldToLocal(*transform.Parent()) : fromParent;
}

/// From the one's space to the other's. Going up the hierarchy where it can keeps the answer right while both
/// are shrunk to nothing, as a figure that pops up is when it wakes.
Mat4 Between(const Transform& from, const Transform& to) {
    if (&from == &to) return {};
    if (!from.IsChildOf(to)) return WorldToLocal(to) * from.LocalToWorld();
    // Climbs one parent per call until it reaches `to`. For a bone two levels below, that is the
    // parent's local matrix times the bone's own, without a detour through the world.
    return Between(*from.Parent(), to) *
           Compose(from.LocalPosition(), from.LocalRotation(), from.LocalScale());
}

// A bone flattened along an axis has a determinant of 0, and inverting its matrix would divide by
// that.
Mat4 InverseOrIdentity(const Mat4& matrix) {
    return glm::determinant(matrix) != 0 ? glm::inverse(matrix) : Mat4();
}

}  // namespace

void SkinBone::Describe(TypeBuilder<SkinBone>& type) {
    type.Field("transform", &SkinBone::transform).Field("tip", &SkinBone::tip);
}

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Base<Renderer>()
        .Field("mesh", &SkinnedMeshRenderer::m_mesh)
        .Field("bones", &SkinnedMeshRenderer::m_bones)
        .Field("blend", &SkinnedMeshRenderer::m_blend);
}

void SkinnedMeshRenderer::BakeMesh(Mesh& result) {
    result.SetData(m_mesh ? PosedMesh().Data() : MeshData());
}

void SkinnedMeshRenderer::WhenAwake() {
    // Must come first: the ties, `m_meshToBone` and `m_motions` all refer to bones by their index
    // in this list, which has to stay the same from here on.
    std::erase_if(m_bones, [](const SkinBone& bone) { return !bone.transform; });
    if (!m_mesh || m_bones.empty()) return;
    for (const SkinBone& bone : m_bones) m_meshToBone.push_back(InverseOrIdentity(PlaceOf(bone)));
    m_motions.resize(m_bones.size());
    TieVertices();
    // The pose goes into a copy, since `m_mesh` may be shared and remains the rest shape from
    // which every pose is computed.
    m_posed = m_mesh->Clone();
    m_posed->MarkDynamic();
}

bool SkinnedMeshRenderer::Submit(const Camera& /*camera*/, DrawList& list) {
    if (!m_mesh) return false;
    DrawItem item = NewItem(Material::DefaultLit());
    item.mesh = &PosedMesh();
    item.toWorld = GetTransform().LocalToWorld();
    return list.Add(item);
}

Mat4 SkinnedMeshRenderer::PlaceOf(const SkinBone& bone) const {
    return Between(*bone.transform, GetTransform());
}

void SkinnedMeshRenderer::TieVertices() {
    std::vector<Rod> rods;
    for (const SkinBone& bone : m_bones) {
        const Mat4 place = PlaceOf(bone);
        rods.push_back({Vec3(place[3]), MultiplyPoint(place, bone.tip)});
    }
    std::vector<float> shares(rods.size());
    for (uint32_t vertex = 0; vertex < m_mesh->Vertices().size(); ++vertex) {
        for (size_t i = 0; i < rods.size(); ++i) shares[i] = rods[i].DistanceTo(m_mesh->Vertices()[vertex]);
        const float nearest = std::ranges::min(shares);
        // The nearest bone gets 1, and the share falls to 0 at `m_blend` beyond its distance. With
        // a blend of 0.2, distances of 0.1 and 0.2 give 1 and 0.5, so weights of 2/3 and 1/3; a
        // bone at 0.4 gets no tie.
        for (float& share : shares) share = Clamp01(1 - (share - nearest) / std::max(m_blend, kLeastBlend));
        const float sum = std::accumulate(shares.begin(), shares.end(), 0.f);
        for (uint32_t bone = 0; bone < rods.size(); ++bone) {
            if (shares[bone] > 0) m_ties.push_back({vertex, bone, shares[bone] / sum});
        }
    }
}

const Mesh& SkinnedMeshRenderer::PosedMesh() {
    if (!m_posed) return *m_mesh;
    if (!FollowBones()) return *m_posed;
    const MeshData& rest = m_mesh->Data();
    // Both start from zero, because the loop below adds up the weighted parts.
    m_vertices.assign(rest.vertices.size(), Vec3());
    m_normals.assign(rest.normals.size(), Vec3());
    for (const Tie& tie : m_ties) {
        const Mat4& motion = m_motions[tie.bone];
        m_vertices[tie.vertex] += MultiplyPoint(motion, rest.vertices[tie.vertex]) * tie.weight;
        if (!m_normals.empty())
            m_normals[tie.vertex] += MultiplyVector(motion, rest.normals[tie.vertex]) * tie.weight;
    }
    // A weighted sum of normals that point different ways is shorter than 1.
    for (Vec3& normal : m_normals) normal = UnitNormal(normal);
    m_posed->SetVertices(m_vertices);
    if (!m_normals.empty()) m_posed->SetNormals(m_normals);
    return *m_posed;
}

bool SkinnedMeshRenderer::FollowBones() {
    const uint64_t ownStamp = GetTransform().WorldStamp();
    // Kept apart from `m_stamp`, which rises within the loop. If 10 was followed and two bones
    // have 12 and 11, comparing the second with the risen 12 would miss its move.
    const uint64_t followed = m_stamp;
    for (size_t i = 0; i < m_bones.size(); ++i) {
        if (!m_bones[i].transform) continue;  // Its vertices stay where it left them.
        // The motions are relative to this object, so its own move outdates them as much as a
        // bone's does.
        const uint64_t stamp = std::max(ownStamp, m_bones[i].transform->WorldStamp());
        // Right to left: from the rest pose into the bone's space as it was on waking, then out to
        // where the bone is now.
        if (stamp > followed) m_motions[i] = PlaceOf(m_bones[i]) * m_meshToBone[i];
        m_stamp = std::max(m_stamp, stamp);
    }
    return m_stamp != followed;
}

}  // namespace engine
