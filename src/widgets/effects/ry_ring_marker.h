#pragma once

#include "widgets/common/animated_widget.h"
#include "widgets/common/callbacks.h"

/// A timing ring: a zone jumps to a random angle, then a needle turns towards it and keeps turning. The zone
/// is red while the needle is inside it, and green otherwise.
class RyRingMarker final : public AnimatedWidget {
public:
    static void Describe(engine::TypeBuilder<RyRingMarker>& type);

    /// `action` gets the world position of `handle3d` in every frame in which the needle turns.
    void BindHandle3d(PointCallback action) { m_handle3dUpdateAction = std::move(action); }
    /// Measures the zone, which is as wide as the needle looks from the ring's centre, and sets `ringer`
    /// turning.
    void Init();
    /// A whole number of degrees, from half of `maxAngle` to all of it, to either side.
    static int RandomDegree(float maxAngle);
    /// Stops the needle until the zone has jumped by such an angle.
    void StartRun(float maxAngle);

    engine::Ref<engine::Transform> marker;   ///< The needle: a rectangle with a child "Handle".
    engine::Ref<engine::Transform> activer;  ///< The zone; the first image on or below it is coloured.
    engine::Ref<engine::Transform> ringer;   ///< A decoration.
    float speed = 5;                         ///< The needle's degrees a frame.
    engine::Ref<engine::Transform> handle3d;

private:
    void EveryFrame() override;
    void ReleaseNeedle();
    void TurnNeedle();

    engine::Vec3 m_ringerSpeed;  ///< Degrees a second.
    float m_markerAngle = 0;
    float m_destAngle = 0;
    float m_direction = 0;  ///< 1 or -1, and 0 while the needle stands.
    PointCallback m_handle3dUpdateAction;
};
