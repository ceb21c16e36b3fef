#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/frustum.h"
#include "engine/render/vertex.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class Texture;

/// How a draw uses the stencil buffer, which holds for each pixel the number of masks that cover it.
struct Stencil {
    enum class Mode : uint8_t {
        Off,
        Inside,  ///< Draws only where the buffer equals `depth`.
        Push,    ///< Raises the buffer there by one, wherever the shader keeps the pixel. Shows nothing.
        Pop,     ///< Lowers it likewise.
    };

    bool operator==(const Stencil&) const = default;

    Mode mode = Mode::Off;
    uint8_t depth = 0;
};

/// What triangles must have in common to share a draw call.
struct DrawState {
    bool operator==(const DrawState&) const = default;

    const Material* material = nullptr;  ///< Never null.
    const Texture* texture = nullptr;    ///< In place of the material's.
    std::optional<Rect> clip;            ///< In pixels of the target.
    Stencil stencil;
    bool receiveShadows = false;
};

/// A mesh or loose triangles, at a place. What it points to must last until the frame has been drawn.
struct DrawItem {
    DrawState state;
    const Mesh* mesh = nullptr;
    // Without a mesh. The indices count from the first of these vertices.
    std::span<const Vertex> vertices;
    std::span<const uint32_t> indices;
    Mat4 toWorld;
    Color tint;
    bool castShadows = false;
    /// Blended items are drawn by rising order, then from far to near, then as they were added.
    int sortingOrder = 0;
    /// From the camera. Items that must keep their sequence give the same one. None takes their middle.
    std::optional<float> distance;
};

/// What one camera, or the overlay, is about to draw. It culls, sorts and batches what it is given.
class DrawList {
public:
    struct Entry {
        DrawItem item;
        Bounds bounds;  ///< In the world.
        bool visible = false;
    };

    /// Starts afresh, for a view from `eye`.
    void Begin(const Mat4& worldToClip, const Ray& eye);
    /// Answers whether the item is in view.
    bool Add(const DrawItem& item);

    /// Where the camera is and where it looks.
    const Ray& Eye() const { return m_eye; }
    float DistanceTo(const Vec3& point) const { return glm::dot(point - m_eye.origin, m_eye.direction); }
    const Mat4& WorldToClip() const { return m_worldToClip; }
    const Frustum& View() const { return m_frustum; }

    /// Also those out of view that may cast a shadow into it.
    std::span<const Entry> Opaque() const { return m_opaque; }
    std::span<const Entry> Blended() const { return m_blended; }

private:
    Mat4 m_worldToClip;
    Frustum m_frustum;
    Ray m_eye;
    std::vector<Entry> m_opaque;
    std::vector<Entry> m_blended;
};

/// What drawing one frame took, shadows included.
struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
};

/// Something other than a `Renderer` that has triangles to show, such as the UI. See
/// `RenderSystem::AddSource`.
class DrawSource {
public:
    virtual ~DrawSource() = default;

    /// In world space. It is up to the source to heed the camera's layers.
    virtual void SubmitToCamera(const Camera& camera, DrawList& list) = 0;
    /// In screen pixels, drawn after all cameras. Depth plays no part.
    virtual void SubmitToOverlay(DrawList& list) = 0;
};

}  // namespace engine
