/*
 * Leaves timed marks behind a moving object and supplies them as the points of a band, from the
 * object's present position back to the oldest mark.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/reflection.h"
#include "engine/core/time.h"

namespace engine {
namespace {

/// Room that spares a trail of usual length from growing as it is drawn out.
constexpr size_t kUsualMarks = 32;

}  // namespace

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type) {
    type.Base<BandRenderer>()
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance);
}

void TrailRenderer::WhenAwake() {
    m_marks.reserve(kUsualMarks);
}

void TrailRenderer::WhenEnabled() {
    Renderer::WhenEnabled();
    // Without this, the band would join the place where the object was hidden to the one where it
    // reappears.
    Clear();
}

void TrailRenderer::AfterFrame() {
    // Expiry comes first: if it empties the list, a mark is left at once, even by an object at
    // rest.
    std::erase_if(m_marks, [this](const Mark& mark) { return Time::Now() - mark.time > time; });
    const Vec3 position = GetTransform().Position();
    if (m_marks.empty() || glm::distance(m_marks.back().position, position) > minVertexDistance) {
        m_marks.push_back({position, Time::Now()});
    }
}

void TrailRenderer::CollectPoints(std::vector<Vec3>& points) const {
    points.push_back(GetTransform().Position());
    for (auto mark = m_marks.rbegin(); mark != m_marks.rend(); ++mark) points.push_back(mark->position);
}

}  // namespace engine
