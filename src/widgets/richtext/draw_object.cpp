/*
 * Gives draw objects their renderer, their place over the parent and their reset between uses.
 * `OnInit` and `Release` frame each use: whatever an effect or a label changes in between must be
 * put back by one of them, or the next user inherits it. `DrawKeyHash` serves the lookup of draws
 * by what they show.
 */
#include "widgets/richtext/draw_object.h"

#include "engine/ui/canvas_renderer.h"
#include "widgets/richtext/tools.h"

namespace QEL {

using namespace engine;

namespace {

// Depends on the order of the values, so a box with x and y exchanged will as a rule hash
// differently.
void Mix(size_t& hash, size_t value) {
    hash ^= value + 0x9e3779b97f4a7c15 + (hash << 6) + (hash >> 2);
}

}  // namespace

size_t DrawKeyHash::operator()(const DrawKey& key) const {
    size_t hash = std::hash<const void*>{}(key.source);
    Mix(hash, key.blinks);
    if (!key.jitter) return hash;
    // Adding zero makes -0 into 0, which compares equal to it.
    for (const float edge : {key.jitter->x, key.jitter->y, key.jitter->width, key.jitter->height})
        Mix(hash, std::hash<float>{}(edge + 0.f));
    return hash;
}

CanvasRenderer& RenderObject::canvasRenderer() const {
    // Looked up on first need and then remembered.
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
    // Uses the field and not `canvasRenderer()`, which would add a renderer just to clear it.
    if (m_CanvasRender) m_CanvasRender->Clear();
}

void Draw::OnInit() {
    SetEnabled(true);
    CoverParent();
    // Undoes what a jittering use may have switched off.
    canvasRenderer().SetSnapsToPixels(true);
}

void Draw::Release() {
    key = {};
    srcMat = nullptr;
    texture = nullptr;
    canvasRenderer().Clear();
    // A blink may have stopped while the object was faint.
    canvasRenderer().SetAlpha(1);
}

void Draw::DestroySelf() {
    Tools::Destroy(this);
}

void Draw::UpdateMaterial(const Shared<Material>& material) {
    srcMat = material;
    // `texture` is read here, so it must be set before this call.
    RenderObject::UpdateMaterial(material, texture);
}

}  // namespace QEL
