/*
 * Runs a timing ring in which a needle circles past a zone. Init has to come first, as it finds
 * the handle and measures the zone's angle. StartRun then halts the needle and swings the zone to
 * a new place; when that animation completes, ReleaseNeedle notes the zone's angle and picks a
 * direction, and from then on EveryFrame turns the needle and recolours the zone. The decoration
 * turns independently of this from Init onwards.
 */
#include "widgets/effects/ry_ring_marker.h"

#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "gameplay/util/game_util.h"

using namespace engine;

namespace {

constexpr float kJumpTime = 0.5f;
/// Where the first second takes the decoration; it goes on at that pace.
constexpr Vec3 kRingerGoal{0, 0, -30};
constexpr Color kInsideColor{1, 0, 0, 1};
constexpr Color kOutsideColor{0, 1, 0, 1};

float AngleOf(const Transform& part) {
    return GameUtil::StandardRot(part.EulerAngles().z);
}

}  // namespace

void RyRingMarker::Describe(TypeBuilder<RyRingMarker>& type) {
    type.Base<Component>()
        .Field("marker", &RyRingMarker::marker)
        .Field("activer", &RyRingMarker::activer)
        .Field("ringer", &RyRingMarker::ringer)
        .Field("speed", &RyRingMarker::speed)
        .Method("Init", &RyRingMarker::Init)
        .Method("StartRun", &RyRingMarker::StartRun);
}

void RyRingMarker::Init() {
    handle3d = marker->Find("Handle");
    const RectTransform& needle = *marker->Owner().GetComponent<RectTransform>();
    const Vec3 toCentre(GetRectTransform().AnchoredPosition() - needle.AnchoredPosition(), 0);
    const Vec3 halfWidth = kRight * (needle.Size().x / 2);
    // The zone's width is the angle between the needle's two edges as seen from the centre. A
    // needle 20 wide and 100 straight above the centre gives 2 * atan(10 / 100), about 11.4
    // degrees.
    m_markerAngle = Angle(toCentre + halfWidth, toCentre - halfWidth);

    const Vec3 angles = ringer->LocalEulerAngles();
    // DeltaAngle takes the short way round: a z of 0 gives -30 degrees a second, but a z of 350
    // gives -20.
    for (int axis = 0; axis < 3; ++axis) m_ringerSpeed[axis] = DeltaAngle(angles[axis], kRingerGoal[axis]);
}

int RyRingMarker::RandomDegree(float maxAngle) {
    constexpr float kFarthest = 1e9f;  // Still an int.
    Random& random = Random::Shared();
    const int sign = random.Unit() > 0.5f ? 1 : -1;
    // For a maxAngle of 90 the product lies between 45 and 90, and 54.9 becomes 55 or -55. The
    // clamp comes before the cast because converting a float beyond the range of int is undefined.
    return sign *
           static_cast<int>(std::ceil(std::clamp(random.Range(0.5f, 1.f) * maxAngle, -kFarthest, kFarthest)));
}

void RyRingMarker::StartRun(float maxAngle) {
    StopAnimations();
    // Cleared after StopAnimations, so that the needle stands even if ending an earlier jump has
    // released it. The starting rotation is also read after that call, from where the earlier jump
    // left the zone.
    m_direction = 0;
    const auto turn = [this, from = activer->LocalRotation()](float degrees) {
        activer->SetLocalRotation(from * AngleAxis(degrees, kForward));
    };
    Keep(Tweens::Number(0, static_cast<float>(RandomDegree(maxAngle)), kJumpTime, turn), Cut::JumpsToEnd)
        .OnComplete([this] { ReleaseNeedle(); });
}

void RyRingMarker::ReleaseNeedle() {
    m_destAngle = AngleOf(*activer);
    const float ahead = AngleOf(*marker) - m_destAngle;
    // Picks the shorter way to the zone. A needle at 10 and a zone at 90 give ahead = -80 and so
    // 1; a needle at 350 and a zone at 10 give 340, also 1, through the wrap at 360.
    m_direction = (ahead > -180 && ahead < 0) || ahead > 180 ? 1 : -1;
}

void RyRingMarker::EveryFrame() {
    if (ringer && m_ringerSpeed != Vec3()) ringer->RotateLocal(FromEuler(m_ringerSpeed * Time::Delta()));
    if (m_direction != 0) TurnNeedle();
}

void RyRingMarker::TurnNeedle() {
    marker->SetEulerAngles(marker->EulerAngles() + kForward * (speed * m_direction));
    // DeltaAngle handles the wrap, so 359 and 1 are 2 degrees apart. A zone of 11.4 degrees counts
    // the needle as inside up to 5.7 degrees on either side.
    const bool isInside = std::abs(DeltaAngle(AngleOf(*marker), m_destAngle)) <= m_markerAngle / 2;
    activer->Owner().GetComponentInChildren<Image>()->SetColor(isInside ? kInsideColor : kOutsideColor);
    if (handle3d) Notify(m_handle3dUpdateAction, handle3d->Position());
}
