#pragma once

#include <vector>

#include "engine/render/line_renderer.h"

namespace engine {

/// A band that starts at its object and runs back along the way it came. Hiding the object clears it.
class TrailRenderer : public BandRenderer {
public:
    static void Describe(TypeBuilder<TrailRenderer>& type);

    void Clear() { m_marks.clear(); }
    int PointCount() const { return static_cast<int>(m_marks.size()); }

    float time = 0.3f;               ///< Seconds of game time for which a point stays.
    float minVertexDistance = 0.1f;  ///< How far the object moves before it leaves another point.

private:
    struct Mark {
        Vec3 position;
        float time = 0;
    };

    void WhenAwake() override;
    void WhenEnabled() override;
    void AfterFrame() override;
    void CollectPoints(std::vector<Vec3>& points) const override;

    std::vector<Mark> m_marks;  ///< The oldest first.
};

}  // namespace engine
