/*
 * Moves a renderer from one canvas's list to another's and empties what it draws.
 */
#include "engine/ui/canvas_renderer.h"

#include "engine/ui/canvas.h"

namespace engine {

void CanvasRenderer::Clear() {
    m_mesh.Clear();
    m_material = nullptr;
    m_texture = nullptr;
}

void CanvasRenderer::MarkHierarchyDirty() {
    // The old canvas is marked before m_canvas is replaced; afterwards nothing here would lead
    // back to it.
    if (m_canvas) m_canvas->MarkHierarchyDirty();
    m_canvas = IsActiveAndEnabled() ? Canvas::FindSorting(Owner()) : nullptr;
    if (m_canvas) m_canvas->MarkHierarchyDirty();
}

}  // namespace engine
