/*
 * Flattens the objects below a canvas into an ordered list of entries, which is then drawn or
 * tested against a screen point. Refresh rebuilds the list only when it is marked dirty; Collect
 * walks the hierarchy and puts a stencil push and pop around the children of a mask. Fades and
 * clips sit in scopes linked by parent index. Submit works out their values at each call, so a
 * changed alpha or a moved mask needs no rebuild.
 */
#include "engine/ui/canvas_content.h"

#include <limits>

#include <glm/common.hpp>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/masks.h"

namespace engine {

/// Where a canvas's points fall on the target that it is drawn into.
class CanvasContent::View {
public:
    View(const Canvas& canvas, const DrawList& list, const Rect& viewport)
        : m_worldToClip(list.WorldToClip()),
          m_viewport(viewport),
          m_root(canvas.Root()),
          m_facesScreen(canvas.GetRenderMode() != RenderMode::WorldSpace) {}

    Rect PixelBounds(const RectTransform& rect) const {
        const Rect local = rect.GetRect();
        // The bounds start inverted so that the first corner sets both. All four corners count,
        // because a rotated rectangle may have its extremes at any of them.
        Vec2 min(std::numeric_limits<float>::max()), max = -min;
        for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
            const Vec2 pixel =
                ToPixel(rect.GetTransform().TransformPoint({local.Min() + corner * local.Size(), 0}));
            min = glm::min(min, pixel);
            max = glm::max(max, pixel);
        }
        return Rect::FromMinMax(glm::round(min), glm::round(max));
    }

    Mat4 Placement(const CanvasRenderer& renderer) const {
        Mat4 toWorld = renderer.GetTransform().LocalToWorld();
        if (!m_facesScreen || !renderer.SnapsToPixels()) return toWorld;
        // Moves the origin to a whole pixel. At x = 10.3 with a scale factor of 2 the shift is
        // -0.3 pixels, or -0.15 canvas units, which the root's matrix then turns into world units.
        const Vec2 pixel = ToPixel(Vec3(toWorld[3]));
        const Vec3 shift((glm::round(pixel) - pixel) / m_root.ScaleFactor(), 0);
        toWorld[3] += Vec4(MultiplyVector(m_root.GetTransform().LocalToWorld(), shift), 0);
        return toWorld;
    }

private:
    Vec2 ToPixel(const Vec3& point) const {
        const Vec4 clip = m_worldToClip * Vec4(point, 1);
        // Clip coordinates from -1 to 1 span the viewport: with a width of 1920 from 0, a quotient
        // of 1 lands at 960 + 960. The lower limit on w avoids dividing by zero, or by a negative
        // number for points behind the camera.
        return m_viewport.Center() + Vec2(clip) / std::max(clip.w, 1e-5f) * m_viewport.Size() / 2.f;
    }

    // Held by reference, as is the root, so a view is meant to last only for the Submit that makes
    // it.
    const Mat4& m_worldToClip;
    Rect m_viewport;
    const Canvas& m_root;
    bool m_facesScreen;
};

void CanvasContent::Submit(DrawList& list, const Rect& viewport) {
    Refresh();
    if (m_entries.empty()) return;
    const View view(m_canvas, list, viewport);
    ResolveScopes(view);

    DrawItem item;
    item.sortingOrder = m_canvas.SortingOrder();
    item.distance = list.DistanceTo(m_canvas.Root().GetTransform().Position());
    for (const Entry& entry : m_entries) {
        const CanvasRenderer& renderer = *entry.renderer;
        const Scope& scope = m_scopes[entry.scope];
        // Push and Pop must rank after the other modes in the enumeration. Their entries are drawn
        // in white, so that a mask faded to nothing still writes its shape and the transparency
        // test below does not skip it.
        const bool writesStencil = entry.stencil.mode >= Stencil::Mode::Push;
        item.tint =
            writesStencil ? kWhite : renderer.GetColor().WithAlpha(renderer.GetColor().a * scope.alpha);
        if (!entry.isVisible || item.tint.a <= 0 || renderer.GetMesh().IsEmpty()) continue;

        const Shared<Material>& material =
            renderer.GetMaterial() ? renderer.GetMaterial() : Material::DefaultUi();
        item.state = {material.get(), renderer.GetTexture().get(), scope.clip, entry.stencil};
        item.vertices = renderer.GetMesh().Vertices();
        item.indices = renderer.GetMesh().Indices();
        item.toWorld = view.Placement(renderer);
        list.Add(item);
    }
}

void CanvasContent::Raycast(const Vec2& screenPoint, std::vector<RaycastResult>& results) {
    const Ref<Camera> camera = m_canvas.WorldCamera();
    const bool isOverlay = m_canvas.GetRenderMode() == RenderMode::ScreenSpaceOverlay;
    // With a camera in use, a point outside its pixels, or a camera that is off, can hit nothing.
    if (!isOverlay && !(camera && camera->IsActiveAndEnabled() && camera->PixelRect().Contains(screenPoint)))
        return;

    Refresh();
    const Vec3 toCanvas =
        camera ? m_canvas.Root().GetTransform().Position() - camera->GetTransform().Position() : Vec3();
    const float distance = camera ? glm::dot(toCanvas, camera->GetTransform().Forward()) : 0;
    // Goes backwards because later entries are drawn over earlier ones, so the topmost hit is
    // reported first.
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        const Graphic* graphic = entry->graphic.Get();
        // Stencil entries carry no graphic and drop out here, which keeps a mask's graphic from
        // being reported more than once.
        if (!graphic || !graphic->RaycastTarget() || !graphic->IsActiveAndEnabled()) continue;
        const RectTransform& rect = graphic->GetRectTransform();
        if (!rect.ContainsScreenPoint(screenPoint, camera) || !PassesMasks(entry->scope, screenPoint, camera))
            continue;
        if (!CanvasGroup::EffectOn(graphic->Owner()).blocksRaycasts) continue;
        results.push_back({graphic->Owner(), camera,
                           rect.ScreenToWorldPoint(screenPoint, camera).value_or(Vec3()),
                           m_canvas.SortingOrder(), distance});
    }
}

void CanvasContent::Refresh() {
    if (!std::exchange(m_isDirty, false)) return;
    m_entries.clear();
    // Scope 0 is the neutral outermost one: it stands for no group and no mask, and ends the walk
    // in PassesMasks.
    m_scopes.assign(1, {});
    // A canvas drawn as part of another keeps an empty list, since the outer one collects its
    // objects.
    if (!m_canvas.SortsItself() || !m_canvas.IsShown()) return;

    // The groups above a canvas fade it, whereas their masks do not reach it.
    size_t scope = 0;
    // These groups are chained from the nearest outwards, the reverse of those below. The order
    // does not matter, as their alphas are only multiplied.
    for (const SceneObject* at = ParentOf(m_canvas.Owner()); at; at = ParentOf(*at))
        scope = OpenGroup(*at, scope);
    Collect(m_canvas.Owner(), scope, 0);
}

void CanvasContent::Collect(const SceneObject& object, size_t scope, uint8_t maskDepth) {
    scope = OpenGroup(object, scope);
    // The rectangle clips the children only; the object's own entry below uses the scope without
    // it.
    const size_t inner = OpenMask(FindEnabled<RectMask>(object), scope);
    CanvasRenderer* renderer = FindEnabled<CanvasRenderer>(object);
    if (!renderer) return CollectChildren(object, inner, maskDepth);

    renderer->m_canvas = m_canvas;
    Mask* mask = FindEnabled<Mask>(object);
    const Stencil within{maskDepth > 0 ? Stencil::Mode::Inside : Stencil::Mode::Off, maskDepth};
    m_entries.push_back(
        {renderer, object.GetComponent<Graphic>(), scope, within, !mask || mask->ShowMaskGraphic()});
    if (!mask) return CollectChildren(object, inner, maskDepth);

    // For an outermost mask, its own graphic is drawn at depth 0 without a test, the push happens
    // at 0, the children are tested at 1, and the pop at 1 undoes the push. The pop must follow
    // all the children, or they would lose the mask.
    const auto deeper = static_cast<uint8_t>(maskDepth + 1);
    m_entries.push_back({renderer, nullptr, scope, {Stencil::Mode::Push, maskDepth}});
    CollectChildren(object, OpenMask(mask, inner), deeper);
    m_entries.push_back({renderer, nullptr, scope, {Stencil::Mode::Pop, deeper}});
}

void CanvasContent::CollectChildren(const SceneObject& object, size_t scope, uint8_t maskDepth) {
    for (const Transform* transform : object.GetTransform().Children()) {
        const SceneObject& child = transform->Owner();
        if (!child.ActiveInHierarchy()) continue;
        const Canvas* canvas = child.FindComponent<Canvas>();
        // A disabled canvas hides its whole branch, and one that overrides the sorting collects
        // its own.
        if (!canvas || (canvas->Enabled() && !canvas->OverrideSorting())) Collect(child, scope, maskDepth);
    }
}

size_t CanvasContent::OpenGroup(const SceneObject& object, size_t parent) {
    CanvasGroup* group = FindEnabled<CanvasGroup>(object);
    if (!group) return parent;
    m_scopes.push_back({.parent = parent, .group = group});
    // Scopes are named by index because the vector may move its elements as it grows.
    return m_scopes.size() - 1;
}

size_t CanvasContent::OpenMask(UiComponent* mask, size_t parent) {
    if (!mask) return parent;
    m_scopes.push_back({.parent = parent, .mask = mask});
    return m_scopes.size() - 1;
}

void CanvasContent::ResolveScopes(const View& view) {
    // A parent is always added before its children and has a lower index, so one forward pass
    // finds each parent already resolved. Scope 0 is left out and keeps its defaults.
    for (Scope& scope : std::span(m_scopes).subspan(1)) {
        const Scope& parent = m_scopes[scope.parent];
        scope.alpha = parent.alpha * (scope.group ? scope.group->Alpha() : 1);
        scope.clip = parent.clip;
        if (!scope.mask) continue;
        const Rect bounds = view.PixelBounds(scope.mask->GetRectTransform());
        // Nested masks leave only the area that they share.
        scope.clip = parent.clip ? parent.clip->Intersection(bounds) : bounds;
    }
}

bool CanvasContent::PassesMasks(size_t scope, const Vec2& screenPoint, const Ref<Camera>& camera) const {
    for (; scope != 0; scope = m_scopes[scope].parent) {
        const Ref<UiComponent>& mask = m_scopes[scope].mask;
        // Tests the rectangle itself, not its pixel bounds, so a rotated mask is respected. Group
        // scopes have no mask and are passed over.
        if (mask && !mask->GetRectTransform().ContainsScreenPoint(screenPoint, camera)) return false;
    }
    return true;
}

}  // namespace engine
