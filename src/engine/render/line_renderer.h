#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"
#include "engine/render/vertex.h"

namespace engine {

enum class LineTextureMode {
    Stretch,  ///< Once over the whole length.
    Tile,     ///< Once for each unit of length.
};
void Describe(EnumBuilder<LineTextureMode>& type);

/// Base of the renderers that draw a band through points, turned towards the camera. Its width and colour
/// change evenly along its length.
class BandRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<BandRenderer>& type);

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    LineTextureMode textureMode = LineTextureMode::Stretch;

private:
    /// Appends the points in world space, from the start to the end.
    virtual void CollectPoints(std::vector<Vec3>& points) const = 0;

    bool Submit(const Camera& camera, DrawList& list) final;
    void BuildBand(const Camera& camera, const Ray& eye);

    std::vector<Vec3> m_points;
    Triangles m_triangles;
};

/// A band through given points.
class LineRenderer : public BandRenderer {
public:
    static void Describe(TypeBuilder<LineRenderer>& type);

    std::vector<Vec3> positions;
    bool useWorldSpace = true;

private:
    void CollectPoints(std::vector<Vec3>& points) const override;
};

}  // namespace engine
