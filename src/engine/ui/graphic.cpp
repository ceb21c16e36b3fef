/*
 * Keeps an object's canvas renderer in step with its colour, material and rectangle. Setters only
 * mark and queue; the pre-render pass then makes the mesh if the vertices are dirty and hands over
 * material and texture. Enabling queues everything, because disabling has emptied the renderer. A
 * subclass changes the picture through PopulateMesh and MainTexture.
 */
#include "engine/ui/graphic.h"

#include "engine/core/reflection.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/layout.h"
#include "engine/ui/mesh_effects.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Base<Component>()
        .Field("color", &Graphic::m_color)
        .Field("material", &Graphic::m_material)
        .Field("raycastTarget", &Graphic::m_raycastTarget);
}

void Graphic::SetColor(const Color& color) {
    if (Assign(m_color, color)) MarkVerticesDirty();
}

void Graphic::SetMaterial(const Shared<Material>& material) {
    if (Assign(m_material, material)) MarkMaterialDirty();
}

CanvasRenderer& Graphic::GetCanvasRenderer() const {
    if (!m_renderer) m_renderer = Owner().GetOrAddComponent<CanvasRenderer>();
    return *m_renderer;
}

Ref<Canvas> Graphic::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

void Graphic::MarkVerticesDirty() {
    m_verticesDirty = true;
    RequestRebuild(RebuildPass::PreRender);
}

void Graphic::MarkMaterialDirty() {
    // No flag is needed: Rebuild hands over the material and texture on each pre-render pass.
    RequestRebuild(RebuildPass::PreRender);
}

void Graphic::MarkLayoutDirty() {
    if (IsActiveAndEnabled()) engine::MarkLayoutDirty(Owner());
}

void Graphic::MarkAllDirty() {
    MarkLayoutDirty();
    MarkVerticesDirty();
    MarkMaterialDirty();
}

void Graphic::WhenAwake() {
    GetRectTransform();
    GetCanvasRenderer();
}

void Graphic::WhenEnabled() {
    MarkAllDirty();
    // The canvas lists graphics for its raycasts, and may know the renderer from before this one came.
    if (Canvas* canvas = Canvas::FindSorting(Owner())) canvas->MarkHierarchyDirty();
}

void Graphic::WhenDisabled() {
    if (m_renderer) m_renderer->Clear();
    // Called directly, since the member function passes nothing on for a graphic that is no longer
    // active and enabled.
    engine::MarkLayoutDirty(Owner());
}

void Graphic::Rebuild(RebuildPass pass) {
    if (pass != RebuildPass::PreRender) return;
    // The flag is cleared before the geometry is made, so that a mark set meanwhile is not lost.
    if (std::exchange(m_verticesDirty, false)) UpdateGeometry();
    GetCanvasRenderer().SetMaterial(m_material);
    GetCanvasRenderer().SetTexture(MainTexture());
}

void Graphic::UpdateGeometry() {
    // One buffer serves all graphics, and SetMesh copies it. PopulateMesh and the effects must
    // therefore not set off another UpdateGeometry, which would clear it under them.
    static VertexBuilder vertices;
    vertices.Clear();
    const Vec2 size = GetRectTransform().Size();
    // A rectangle turned inside out gets no triangles, but its effects still run, on an empty
    // builder, and the empty mesh replaces the old one.
    if (size.x >= 0 && size.y >= 0) PopulateMesh(vertices);
    ForEachEnabled<MeshEffect>(Owner(), [](const MeshEffect& effect) { effect.ModifyMesh(vertices); });
    GetCanvasRenderer().SetMesh(vertices);
}

void Graphic::PopulateMesh(VertexBuilder& vertices) {
    vertices.AddQuad(GetRectTransform().GetRect(), {0, 0, 1, 1}, Color32::From(m_color));
}

}  // namespace engine
