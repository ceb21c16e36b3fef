#pragma once

#include <optional>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class Canvas;
class CanvasGroup;
class CanvasRenderer;
class Graphic;

/// What one canvas draws, as a flat list that is made anew only when its hierarchy changes. Drawing and
/// raycasts read it, so they agree on what is on top. It is empty for a canvas that is hidden or part of
/// another.
class CanvasContent {
public:
    explicit CanvasContent(Canvas& canvas) : m_canvas(canvas) {}

    void MarkDirty() { m_isDirty = true; }

    /// `viewport` is where the list's view lies on its target, in pixels.
    void Submit(DrawList& list, const Rect& viewport);
    /// Appends the graphics under the point, the topmost first.
    void Raycast(const Vec2& screenPoint, std::vector<RaycastResult>& results);

private:
    /// A part of the hierarchy that a group fades or a mask cuts. The first scope is the whole canvas.
    struct Scope {
        size_t parent = 0;
        Ref<CanvasGroup> group;
        Ref<UiComponent> mask;
        // What it and the scopes around it come to, in the view being drawn.
        float alpha = 1;
        std::optional<Rect> clip = std::nullopt;
    };

    struct Entry {
        const CanvasRenderer* renderer = nullptr;
        /// Empty for a renderer that is filled by hand, and for the steps that only write the stencil.
        Ref<Graphic> graphic;
        size_t scope = 0;
        Stencil stencil;
        bool isVisible = true;
    };

    class View;

    void Refresh();
    void Collect(const SceneObject& object, size_t scope, uint8_t maskDepth);
    void CollectChildren(const SceneObject& object, size_t scope, uint8_t maskDepth);
    /// These answer the new scope, or `parent` when there is no group or no mask.
    size_t OpenGroup(const SceneObject& object, size_t parent);
    size_t OpenMask(UiComponent* mask, size_t parent);
    void ResolveScopes(const View& view);
    bool PassesMasks(size_t scope, const Vec2& screenPoint, const Ref<Camera>& camera) const;

    Canvas& m_canvas;
    std::vector<Scope> m_scopes;
    std::vector<Entry> m_entries;
    bool m_isDirty = true;
};

}  // namespace engine
