/*
 * Bakes the current pose of a skinned mesh into one reused mesh at a fixed frame interval and
 * hands that mesh to a collider.
 */
#include "gameplay/effects/dynamic_mesh_collider.h"

#include "engine/core/reflection.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"

using namespace engine;

void DynamicMeshCollider::Describe(TypeBuilder<DynamicMeshCollider>& type) {
    type.Base<Component>()
        .Field("smr", &DynamicMeshCollider::smr)
        .Field("meshCollider", &DynamicMeshCollider::meshCollider)
        .Field("refreshRate", &DynamicMeshCollider::refreshRate);
}

void DynamicMeshCollider::WhenAwake() {
    m_mesh = std::make_shared<Mesh>();
}

void DynamicMeshCollider::EveryFrame() {
    // With a rate of 10, nine frames pass and the tenth bakes. A rate of 1 or less bakes every
    // frame.
    if (++m_curFrame < refreshRate) return;
    m_curFrame = 0;
    if (!smr || !meshCollider) return;
    smr->BakeMesh(*m_mesh);
    meshCollider->SetSharedMesh(m_mesh);
}
