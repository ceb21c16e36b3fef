/*
 * Turns the meshes of scene objects into draw items. Each `Submit` makes one item, and the helpers
 * set its mesh and matrix anew for each object before adding it to the list, so a whole figure
 * shares the rest of the item. The result tells whether any of the additions returned true.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

bool SubmitMesh(const SceneObject& object, DrawItem& item, DrawList& list) {
    const MeshFilter* filter = object.FindComponent<MeshFilter>();
    if (!filter || !filter->mesh) return false;
    item.mesh = filter->mesh.get();
    item.toWorld = object.GetTransform().LocalToWorld();
    return list.Add(item);
}

bool SubmitModel(const SceneObject& object, DrawItem& item, DrawList& list) {
    bool seen = SubmitMesh(object, item, list);
    for (const Transform* child : object.GetTransform().Children()) {
        const SceneObject& part = child->Owner();
        // With `|=` each child is submitted even after one was seen, which `||` would skip.
        if (part.ActiveSelf() && !part.FindComponent<Renderer>()) seen |= SubmitModel(part, item, list);
    }
    return seen;
}

}  // namespace

void MeshFilter::Describe(TypeBuilder<MeshFilter>& type) {
    type.Base<Component>().Field("mesh", &MeshFilter::mesh);
}

Mesh& MeshFilter::OwnMesh() {
    if (!mesh) throw InvalidOperationError("The mesh filter has no mesh");
    // `m_own` remembers the copy made here, so later calls reuse it. Once another mesh is assigned
    // the two differ, and that one is copied in turn.
    if (m_own.lock() != mesh) m_own = mesh = mesh->Clone();
    return *mesh;
}

bool MeshRenderer::Submit(const Camera& /*camera*/, DrawList& list) {
    DrawItem item = NewItem(Material::DefaultLit());
    return SubmitMesh(Owner(), item, list);
}

bool ModelRenderer::Submit(const Camera& /*camera*/, DrawList& list) {
    DrawItem item = NewItem(Material::DefaultLit());
    return SubmitModel(Owner(), item, list);
}

}  // namespace engine
