#pragma once

#include <array>
#include <variant>
#include <vector>

#include "engine/input/input.h"

namespace engine {

/// The reports that wait for a frame, and what those of earlier frames add up to.
class InputState {
public:
    struct MouseMove {
        Vec2 position;
    };
    struct MouseNudge {
        Vec2 delta;
    };
    struct MouseButton {
        int button;
        bool down;
    };
    struct Wheel {
        float notches;
    };
    struct KeyChange {
        Key key;
        bool down;
    };
    struct PadMove {
        int axis;
        float value;
    };
    struct Finger {
        int id;
        TouchPhase phase;
        Vec2 position;
    };
    struct LetGo {};
    using Report = std::variant<MouseMove, MouseNudge, MouseButton, Wheel, KeyChange, PadMove, Finger, LetGo>;

    /// A button or a key.
    struct Switch {
        bool held = false;
        bool changed = false;  ///< In this frame.

        bool WasPressed() const { return held && changed; }
        bool WasReleased() const { return !held && changed; }
    };

    static constexpr int kLastPadAxis = 5;

    void Post(const Report& report) { m_waiting.push_back(report); }
    /// Begins a frame: takes in the waiting reports, up to the first that would hide an earlier one.
    void Latch(bool mouseIsTouch);

    std::vector<Touch> touches;
    Vec2 mousePosition;
    Vec2 mouseDelta;
    float wheel = 0;
    std::array<Switch, kMouseButtonCount> buttons;
    std::array<Switch, kKeyCount> keys;
    std::array<float, kLastPadAxis + 1> padAxes{};
    bool cursorVisible = true;
    bool cursorLocked = false;

private:
    void ForgetLastFrame();
    Touch* FindTouch(int fingerId);
    bool MoveFinger(const Finger& report);

    // Each answers false, having changed nothing, when the report has to wait for the next frame.
    bool Apply(const MouseMove& report);
    bool Apply(const MouseNudge& report);
    bool Apply(const MouseButton& report);
    bool Apply(const Wheel& report);
    bool Apply(const KeyChange& report);
    bool Apply(const PadMove& report);
    bool Apply(const Finger& report);
    bool Apply(const LetGo& report);

    std::vector<Report> m_waiting;
    bool m_mouseIsTouch = true;
    int m_fingerOnMouse = -1;  ///< The finger that holds the left button, if one does.
};

}  // namespace engine
