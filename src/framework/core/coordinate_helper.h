#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class Canvas;
class Transform;
}  // namespace engine

namespace Zol {

/// Conversions between the screen, the world and a canvas, and the places of formations. Angles are degrees.
class CoordinateHelper {
public:
    using Vec2 = engine::Vec2;
    using Vec3 = engine::Vec3;
    using Camera = engine::Camera;
    using Canvas = engine::Canvas;

    /// Where the ray through the mouse position first hits a collider, if that one's object has the tag.
    static Vec3 GetClickPosInWorld(const Camera& camera, std::string_view tag, const Vec3& defaultValue);
    /// The point under `mousePosition` that is as far ahead of the camera as the follower.
    static Vec3 WorldFollowMousePos(const engine::Transform& follower, const Camera& renderCam,
                                    const Vec2& mousePosition);
    /// What a perspective camera sees at that distance.
    static void CalculateFrustum(const Camera& camera, float distance, float& width, float& height);
    /// The screen point for an overlay canvas; for another the point of its rectangle, or the origin if there
    /// is none.
    static Vec2 WorldToUGUIPos(const Camera& worldCam, const Vec3& targetWorldPos, const Canvas& canvas,
                               const engine::Ref<Camera>& uiCam);

    /// Despite the name, the pixels between the world's origin and (1, 0, 0).
    static float UnitsPerPixel(const Camera& cam);
    static float PixelsPerUnit(const Camera& cam) { return 1 / UnitsPerPixel(cam); }
    /// The world length of one pixel at that distance.
    static float UnitsWidthPerPixel(const Camera& cam, float distance);
    static float UnitsHeightPerPixel(const Camera& cam, float distance);
    /// As `UnitsPerPixel`, measured by `WorldToUGUIPos`.
    static float UnitsPerGUIPixel(const Camera& camWorld, const Canvas& canvas,
                                  const engine::Ref<Camera>& uiCam);
    static float GUIPixelPerUnits(const Camera& camWorld, const Canvas& canvas,
                                  const engine::Ref<Camera>& uiCam) {
        return 1 / UnitsPerGUIPixel(camWorld, canvas, uiCam);
    }

    /// On a circle in the x-y plane.
    static Vec3 GetPosInCircle(const Vec3& centerPos, float radius, float angle);
    /// Spread evenly on a circle in the x-y plane if `is2D`, else in the x-z plane. Also kept in
    /// `tempPositions`.
    static std::vector<Vec3> GetFormationPositions(const Vec3& formationCenter, float formationOffset,
                                                   int formationCnt, bool is2D);
    /// The offset of a grid's cell, counted from the centre outward in square rings.
    static Vec2 CalculateAroundPosition(int index, float xspace, float yspace);

    static inline std::vector<Vec3> tempPositions;
};

}  // namespace Zol
