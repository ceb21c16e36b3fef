/*
 * Shared ground for the UI tests: a fixture that builds a canvas from JSON, plays touches into it
 * and measures where objects end up. Each touch helper feeds one event and then runs one frame, so
 * a test reads as a sequence of frames. Measured rectangles are compared with the IsRect matcher.
 */
#pragma once

#include <string>

#include "engine/input/input_feed.h"
#include "engine/platform/screen.h"
#include "engine/render/font.h"
#include "engine/render/register_types.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_types.h"
#include "support/world_test.h"

/// A world with the UI's types, the game's fonts, and a screen of 400 by 400 pixels.
class UiTest : public support::WorldTest {
protected:
    // A derived fixture's constructor runs after this one and may therefore choose another screen
    // size.
    UiTest() {
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        engine::Screen::SetSize(400, 400);
        engine::Font::SetDefault(resolver.Find<engine::Font>("fonts/default.font.json"));
        engine::Font::SetFallback(resolver.Find<engine::Font>("fonts/fallback.font.json"));
    }

    /// Loads an overlay canvas "Canvas" with these children, at one pixel a unit, and runs a frame.
    void LoadCanvas(const std::string& children) {
        // The children are pasted between the brackets as they are: JSON objects separated by
        // commas, without brackets of their own. An empty string gives a canvas without children.
        LoadScene(
            R"([{"name": "Canvas", "components": {"Canvas": {}, "GraphicRaycaster": {}}, "children": [)" +
            children + "]}]");
        Step();
    }

    // The object and its component must both exist, as neither pointer is checked.
    template <class T>
    static T& Get(std::string_view name) {
        return *engine::SceneObject::Find(name)->GetComponent<T>();
    }

    /// Where the object's rectangle lies on the screen.
    static engine::Rect ScreenRect(const engine::SceneObject& object) {
        // Two opposite corners are enough as long as the object is not rotated. At one pixel a
        // unit, their world positions are screen positions.
        const engine::Rect rect = object.GetComponent<engine::RectTransform>()->GetRect();
        const engine::Transform& transform = object.GetTransform();
        return engine::Rect::FromMinMax(transform.TransformPoint({rect.Min(), 0}),
                                        transform.TransformPoint({rect.Max(), 0}));
    }
    static engine::Rect ScreenRect(std::string_view name) {
        return ScreenRect(*engine::SceneObject::Find(name));
    }

    void Press(const engine::Vec2& at, int finger = 0) {
        engine::InputFeed::BeginTouch(finger, at);
        Step();
    }
    void Move(const engine::Vec2& to, int finger = 0) {
        engine::InputFeed::MoveTouch(finger, to);
        Step();
    }
    void Release(const engine::Vec2& at, int finger = 0) {
        engine::InputFeed::EndTouch(finger, at);
        Step();
    }
    void Tap(const engine::Vec2& at) {
        Press(at);
        Release(at);
    }
};

namespace engine {

// GoogleTest finds this by the argument's namespace, so it has to stay in the one that holds Rect.
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.x << ' ' << rect.y << ' ' << rect.width << ' ' << rect.height;
}

}  // namespace engine

// The errors of the corner and of the size are added up and share one tolerance.
MATCHER_P4(IsRect, x, y, width, height, "") {
    return glm::distance(arg.Min(), engine::Vec2(x, y)) +
               glm::distance(arg.Size(), engine::Vec2(width, height)) <
           0.01f;
}
