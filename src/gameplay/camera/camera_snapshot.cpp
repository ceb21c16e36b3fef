/*
 * Copies a camera's pose out of its transform and back, and does arithmetic on it component by
 * component. A blend can so be worked out as end minus start, times progress, plus start.
 */
#include "gameplay/camera/camera_snapshot.h"

#include "engine/core/reflection.h"
#include "engine/render/camera.h"

using namespace engine;

void CameraSnapshot::Describe(TypeBuilder<CameraSnapshot>& type) {
    type.Field("position", &CameraSnapshot::position)
        .Field("angles", &CameraSnapshot::angles)
        .Field("scale", &CameraSnapshot::scale);
}

CameraSnapshot CameraSnapshot::Create(const Camera& camera) {
    CameraSnapshot snapshot;
    snapshot.Revert(camera);
    return snapshot;
}

// Position and angles are read in world space but the scale is local; `Apply` writes them back in
// the same spaces.
void CameraSnapshot::Revert(const Camera& camera) {
    const Transform& transform = camera.GetTransform();
    *this = {transform.Position(), transform.EulerAngles(), transform.LocalScale()};
}

void CameraSnapshot::Apply(Camera& camera) const {
    camera.GetTransform().SetPositionAndRotation(position, FromEuler(angles));
    camera.GetTransform().SetLocalScale(scale);
}

void CameraSnapshot::Add(const CameraSnapshot& value) {
    *this = {position + value.position, angles + value.angles, scale + value.scale};
}

// Angles are not wrapped: 10 minus 350 gives -340, so a blend between them turns the long way
// round.
void CameraSnapshot::Del(const CameraSnapshot& value) {
    *this = {position - value.position, angles - value.angles, scale - value.scale};
}

void CameraSnapshot::Mul(float value) {
    *this = {position * value, angles * value, scale * value};
}
