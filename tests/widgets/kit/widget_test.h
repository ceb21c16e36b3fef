#pragma once

#include <fmt/core.h>

#include "assets/register_types.h"
#include "engine/motion/routine.h"
#include "engine/motion/tween.h"
#include "engine/ui/ui_test.h"
#include "framework/core/ry_timer.h"
#include "widgets/common/callbacks.h"
#include "widgets/register_types.h"

/// A canvas of 400 by 400 pixels for widgets, and a list of the callbacks that they have made.
class WidgetTest : public UiTest {
protected:
    /// Where a rectangle lies that is not told otherwise; it reaches 50 pixels to each side.
    static constexpr engine::Vec2 kMiddle{200, 200};

    WidgetTest() {
        RegisterAssetTypes();
        RegisterWidgetTypes();
    }

    /// The JSON of an object with a rectangle at (`x`, 0).
    static std::string Box(std::string_view name, std::string_view components, float x = 0,
                           std::string_view children = "") {
        return fmt::format(
            R"({{"name": "{}", "components": {{"RectTransform": {{"anchoredPosition": [{}, 0]}}{}{}}},
                                "children": [{}]}})",
            name, x, components.empty() ? "" : ",", components, children);
    }

    static engine::SceneObject& Find(std::string_view name) { return *engine::SceneObject::Find(name); }
    static engine::Transform& TransformOf(std::string_view name) { return Find(name).GetTransform(); }

    /// The tweens, timer events, routines and delayed calls that have not ended.
    static int Pending() {
        return engine::Tweens::ActiveCount() + engine::PendingRoutineCount() +
               Zol::RyTimer::EditorGetStats().Active;
    }

    /// A callback of any shape that notes `word`.
    auto Noting(std::string word) {
        return [this, word](auto&&...) { Note(word); };
    }
    /// The same, followed by the name of the object that it is given.
    auto NotingObject(std::string word) {
        return [this, word](const engine::Ref<engine::SceneObject>& object, auto&&...) {
            Note(word + ":" + object->Name());
        };
    }
    void Note(const std::string& word) { m_notes += (m_notes.empty() ? "" : " ") + word; }
    std::string TakeNotes() { return std::exchange(m_notes, {}); }

    /// Steps frames, and lists each new answer of `read`.
    template <class Read>
    auto Watch(int frames, Read read) {
        std::vector<std::decay_t<decltype(read())>> seen;
        for (int i = 0; i < frames; ++i) {
            Step();
            if (seen.empty() || seen.back() != read()) seen.push_back(read());
        }
        return seen;
    }

    void Drag(const engine::Vec2& from, const engine::Vec2& to) {
        Press(from);
        Move((from + to) / 2.f);
        Move(to);
        Release(to);
    }

private:
    std::string m_notes;
};

MATCHER_P3(IsAt, x, y, z, "") {
    *result_listener << "which is " << arg.x << ", " << arg.y << ", " << arg.z;
    return glm::distance(arg, engine::Vec3(x, y, z)) < 0.01f;
}
