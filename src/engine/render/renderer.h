#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;
class DrawList;
class Material;
struct DrawItem;

/// For a component that wants to know when a renderer of its object comes into some camera's view, or leaves
/// the view of all.
class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;

    virtual void WhenVisibilityChanged(bool visible) = 0;
};

/// Base of the components that show something in the world, while they are active and enabled.
class Renderer : public Component {
public:
    static void Describe(TypeBuilder<Renderer>& type);

    /// Whether a camera saw it when a frame was last drawn.
    bool IsVisible() const { return m_visible; }

    Shared<Material> material;  ///< Shared with whoever else uses it. None is the default for the kind.
    Color tint;            ///< Multiplies its colours, and unlike a material of its own costs no draw call.
    int sortingOrder = 0;  ///< Among blended things, higher ones are drawn later.
    bool castShadows = true;
    bool receiveShadows = true;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// An item with this renderer's settings, still without triangles or a place.
    DrawItem NewItem(const Shared<Material>& fallback) const;

private:
    friend class RenderSystem;

    /// Adds what it shows to the list, and answers whether any of it is in view.
    virtual bool Submit(const Camera& camera, DrawList& list) = 0;

    /// Tells the object's listeners, if that is news.
    void SetVisible(bool visible);

    size_t m_index = 0;
    bool m_seen = false;
    bool m_visible = false;
};

}  // namespace engine
