/*
 * Turns gestures into touch events. The position doubles as the record of whether the finger is
 * down, so no touch begins twice.
 */
#include "playtest/finger.h"

#include <utility>

#include "engine/input/input_feed.h"
#include "engine/platform/screen.h"

using namespace engine;

namespace playtest {
namespace {

constexpr int kFingerId = 0;
constexpr float kDragPixels = 90;

}  // namespace

Vec2 Finger::RestingPlace() {
    return Screen::Size() * Vec2(0.5f, 0.2f);
}

void Finger::Press(const Vec2& position) {
    if (IsDown()) return;
    m_position = position;
    InputFeed::BeginTouch(kFingerId, position);
}

void Finger::Lift() {
    if (IsDown()) InputFeed::EndTouch(kFingerId, *std::exchange(m_position, std::nullopt));
}

void Finger::Steer(const Vec3& direction) {
    // The first call just puts the finger down; dragging starts with the next.
    if (!IsDown()) return Press(RestingPlace());
    // Direction (1, 0, 0) adds 90 to x; height is ignored.
    m_position = RestingPlace() + Normalized(Vec2(direction.x, direction.z)) * kDragPixels;
    InputFeed::MoveTouch(kFingerId, *m_position);
}

}  // namespace playtest
