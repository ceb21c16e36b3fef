#pragma once

#include <optional>

#include "engine/core/curve.h"
#include "widgets/path/path_sweep.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class Renderer;
}  // namespace engine

/// Gives its object's mesh filter a box or a tube that runs along the object's `RyPathMagic`. After each
/// frame in which the path or the style has changed it builds a new mesh, which shows from the next frame on.
class RyPathWrapper final : public engine::Component, public PathMeshStyle {
public:
    using Vec3 = engine::Vec3;

    static void Describe(engine::TypeBuilder<RyPathWrapper>& type);

    void ManualUpdate();
    /// Finds the components that it works with, and fills in or corrects its own fields.
    void ParamConstraints();
    /// Does nothing without a path, or when the last mesh still fits.
    void UpdateMesh();
    /// The mesh built last, or null.
    const engine::Shared<engine::Mesh>& NewMesh() const { return m_newMesh; }

    // The steps of a build, as `PathSweep` describes them.
    void CalcVertex(std::vector<Vec3>& vertices) const { Sweep().CalcVertex(vertices); }
    void CalcTriangle(std::vector<uint32_t>& indices) const { Sweep().CalcTriangle(indices); }
    void CalcUV(std::vector<engine::Vec2>& uvs, std::span<const Vec3> vertices) const {
        Sweep().CalcUV(uvs, vertices);
    }
    void CalcNormal(std::vector<Vec3>& normals, std::span<const Vec3> vertices) const {
        Sweep().CalcNormal(normals, vertices);
    }
    void PivotAdjust(std::span<Vec3> vertices) const { Sweep().PivotAdjust(vertices); }

    engine::Curve radiusAdCurve;  ///< What is added to the section's size, over the path from 0 to 1.
    engine::Shared<engine::Material> mat;
    // Those of its own object, unless the file names others.
    engine::Ref<engine::Renderer> renderComp;
    engine::Ref<engine::MeshFilter> meshFilterComp;
    engine::Ref<RyPathMagic> pathMagic;

private:
    void EveryFrame() override;
    void AfterRendering() override { ManualUpdate(); }

    PathMeshRecipe Recipe() const;
    PathSweep Sweep() const { return PathSweep(Recipe()); }

    std::optional<PathMeshRecipe> m_built;
    engine::Shared<engine::Mesh> m_newMesh;
    bool m_updateFlag = false;
};
