#include "framework/core/coordinate_helper.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/math_utils.h"

namespace Zol {
namespace {

using engine::Vec2;
using engine::Vec3;

float WorldLengthOf(const engine::Camera& camera, const Vec2& pixels, float distance) {
    return glm::distance(camera.ScreenToWorldPoint({0, 0, distance}),
                         camera.ScreenToWorldPoint({pixels, distance}));
}

}  // namespace

Vec3 CoordinateHelper::GetClickPosInWorld(const Camera& camera, std::string_view tag,
                                          const Vec3& defaultValue) {
    const auto hit = engine::Physics::Raycast(camera.ScreenPointToRay(engine::Input::MousePosition()),
                                              engine::Physics::kUnlimited, engine::LayerMask::All());
    return hit && hit->collider->Owner().Tag() == tag ? hit->point : defaultValue;
}

Vec3 CoordinateHelper::WorldFollowMousePos(const engine::Transform& follower, const Camera& renderCam,
                                           const Vec2& mousePosition) {
    const engine::Ray ray = renderCam.ScreenPointToRay(mousePosition);
    return MathUtils::RayPlaneIntersect(ray.origin, ray.direction, -renderCam.GetTransform().Forward(),
                                        follower.Position());
}

void CoordinateHelper::CalculateFrustum(const Camera& camera, float distance, float& width, float& height) {
    height = 2 * distance * std::tan(camera.fieldOfView * 0.5f * engine::kDegToRad);
    width = height * camera.Aspect();
}

Vec2 CoordinateHelper::WorldToUGUIPos(const Camera& worldCam, const Vec3& targetWorldPos,
                                      const Canvas& canvas, const engine::Ref<Camera>& uiCam) {
    const Vec2 screenPoint(worldCam.WorldToScreenPoint(targetWorldPos));
    if (canvas.GetRenderMode() == engine::RenderMode::ScreenSpaceOverlay) return screenPoint;
    return canvas.GetRectTransform().ScreenToLocalPoint(screenPoint, uiCam).value_or(Vec2());
}

float CoordinateHelper::UnitsPerPixel(const Camera& cam) {
    return glm::distance(Vec2(cam.WorldToScreenPoint({})), Vec2(cam.WorldToScreenPoint(engine::kRight)));
}

float CoordinateHelper::UnitsWidthPerPixel(const Camera& cam, float distance) {
    return WorldLengthOf(cam, {1, 0}, distance);
}

float CoordinateHelper::UnitsHeightPerPixel(const Camera& cam, float distance) {
    return WorldLengthOf(cam, {0, 1}, distance);
}

float CoordinateHelper::UnitsPerGUIPixel(const Camera& camWorld, const Canvas& canvas,
                                         const engine::Ref<Camera>& uiCam) {
    return glm::distance(WorldToUGUIPos(camWorld, {}, canvas, uiCam),
                         WorldToUGUIPos(camWorld, engine::kRight, canvas, uiCam));
}

Vec3 CoordinateHelper::GetPosInCircle(const Vec3& centerPos, float radius, float angle) {
    const float radians = angle * engine::kDegToRad;
    return centerPos + Vec3(std::cos(radians), std::sin(radians), 0) * radius;
}

std::vector<Vec3> CoordinateHelper::GetFormationPositions(const Vec3& formationCenter, float formationOffset,
                                                          int formationCnt, bool is2D) {
    std::vector<Vec3> positions;
    for (int i = 0; i < formationCnt; ++i) {
        const Vec3 offset = GetPosInCircle({}, formationOffset,
                                           360 / static_cast<float>(formationCnt) * static_cast<float>(i));
        positions.push_back(formationCenter + (is2D ? offset : Vec3(offset.x, 0, offset.y)));
    }
    return tempPositions = std::move(positions);
}

Vec2 CoordinateHelper::CalculateAroundPosition(int index, float xspace, float yspace) {
    int64_t side = 0;
    while ((side + 1) * (side + 1) <= index) side += 2;
    // The steps along the ring from its bottom left corner, anticlockwise. That corner is the ring's last
    // cell.
    const int64_t steps = side > 0 ? index - (side - 1) * (side - 1) + 1 : 0;
    const auto along = [&](int edge) { return std::clamp<int64_t>(steps - edge * side, 0, side); };
    const int64_t column = side > 0 ? along(0) - along(2) : index;
    const int64_t row = along(1) - along(3);
    return Vec2(column - side / 2, row - side / 2) * Vec2(xspace, yspace);
}

}  // namespace Zol
