#include "widgets/richtext/draw_object.h"

#include "engine/ui/canvas_renderer.h"
#include "widgets/richtext/tools.h"

namespace QEL {

using namespace engine;

CanvasRenderer& RenderObject::canvasRenderer() const {
    if (!m_CanvasRender) m_CanvasRender = Owner().GetOrAddComponent<CanvasRenderer>();
    return *m_CanvasRender;
}

void RenderObject::FillMesh(const VertexBuilder& mesh) {
    canvasRenderer().SetMesh(mesh);
}

void RenderObject::UpdateMaterial(const Shared<Material>& material, const Shared<Texture>& texture) {
    canvasRenderer().SetMaterial(material);
    canvasRenderer().SetTexture(texture);
}

void RenderObject::CoverParent() {
    Tools::UpdateRect(GetRectTransform(), {});
}

void RenderObject::WhenDisabled() {
    if (m_CanvasRender) m_CanvasRender->Clear();
}

void Draw::OnInit() {
    SetEnabled(true);
    CoverParent();
    canvasRenderer().SetSnapsToPixels(true);
}

void Draw::Release() {
    key = {};
    srcMat = nullptr;
    texture = nullptr;
    canvasRenderer().Clear();
    canvasRenderer().SetAlpha(1);
}

void Draw::DestroySelf() {
    Tools::Destroy(this);
}

void Draw::UpdateMaterial(const Shared<Material>& material) {
    srcMat = material;
    RenderObject::UpdateMaterial(material, texture);
}

}  // namespace QEL
