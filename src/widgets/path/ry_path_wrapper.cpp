#include "widgets/path/ry_path_wrapper.h"

#include <utility>

#include "engine/core/reflection.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

namespace {

Shared<Mesh> BuildMesh(const PathMeshRecipe& recipe) {
    const PathSweep sweep(recipe);
    MeshData data;
    sweep.CalcVertex(data.vertices);
    sweep.CalcUV(data.uvs, data.vertices);
    sweep.CalcTriangle(data.indices);
    if (recipe.style.smooth) sweep.CalcNormal(data.normals, data.vertices);
    if (!recipe.style.centerPivot) sweep.PivotAdjust(data.vertices);
    auto mesh = std::make_shared<Mesh>(std::move(data));
    if (!recipe.style.smooth) mesh->RecalculateNormals();
    return mesh;
}

}  // namespace

void RyPathWrapper::Describe(TypeBuilder<RyPathWrapper>& type) {
    type.Base<Component>()
        .Field("isRectangle", &RyPathWrapper::isRectangle)
        .Field("cap", &RyPathWrapper::cap)
        .Field("flip", &RyPathWrapper::flip)
        .Field("sides", &RyPathWrapper::sides)
        .Field("rectSize", &RyPathWrapper::rectSize)
        .Field("tubeRadius", &RyPathWrapper::tubeRadius)
        .Field("centerPivot", &RyPathWrapper::centerPivot)
        .Field("smooth", &RyPathWrapper::smooth)
        .Field("cornerCorrection", &RyPathWrapper::cornerCorrection)
        .Field("rotate", &RyPathWrapper::rotate)
        .Field("twist", &RyPathWrapper::twist)
        .Field("radiusAdCurve", &RyPathWrapper::radiusAdCurve)
        .Field("curveMultiply", &RyPathWrapper::curveMultiply)
        .Field("onlyDisplaceTopVertex", &RyPathWrapper::onlyDisplaceTopVertex)
        .Field("mat", &RyPathWrapper::mat)
        .Field("UVmethod", &RyPathWrapper::UVmethod)
        .Field("UVTile", &RyPathWrapper::UVTile)
        .Field("UVOffset", &RyPathWrapper::UVOffset)
        .Field("CapUVTile", &RyPathWrapper::CapUVTile)
        .Field("renderComp", &RyPathWrapper::renderComp)
        .Field("meshFilterComp", &RyPathWrapper::meshFilterComp)
        .Field("pathMagic", &RyPathWrapper::pathMagic)
        .Method("ManualUpdate", &RyPathWrapper::ManualUpdate);
}

void RyPathWrapper::ManualUpdate() {
    ParamConstraints();
    UpdateMesh();
}

void RyPathWrapper::ParamConstraints() {
    if (!pathMagic) pathMagic = GetComponent<RyPathMagic>();
    if (!meshFilterComp) meshFilterComp = GetComponent<MeshFilter>();
    if (!renderComp) renderComp = GetComponent<Renderer>();
    if (renderComp) renderComp->material = mat;
    if (radiusAdCurve.keys.empty()) radiusAdCurve = Curve::Linear(0, 0, 1, 0);
    sides = SideCount();
}

void RyPathWrapper::UpdateMesh() {
    if (!pathMagic) return;
    const PathMeshRecipe recipe = Recipe();
    if (m_built == recipe) return;
    m_newMesh = BuildMesh(recipe);
    m_newMesh->SetName(Owner().Name() + "_SplineMesh");
    m_built = recipe;
    m_updateFlag = true;
}

void RyPathWrapper::EveryFrame() {
    if (meshFilterComp && std::exchange(m_updateFlag, false)) meshFilterComp->mesh = m_newMesh;
}

PathMeshRecipe RyPathWrapper::Recipe() const {
    PathMeshRecipe recipe{*this, pathMagic->GetWaypointPos()};
    for (size_t ring = 0; ring < PathSweep::kRings; ++ring)
        recipe.profile[ring] = radiusAdCurve.Evaluate(PathSweep::RingParameter(ring));
    return recipe;
}
