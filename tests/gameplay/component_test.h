/*
 * Gives component tests their common ground: the constructor registers the engine's and the game's
 * types, so that a scene loaded afterwards can name them. A test then loads a scene, reaches its
 * objects by name and moves the pointer by way of the main camera's projection. Positions are
 * compared within a tolerance, as stepping gathers rounding errors.
 */
#pragma once

#include "engine/core/errors.h"
#include "engine/input/input_feed.h"
#include "engine/motion/register_types.h"
#include "engine/navigation/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/render/camera.h"
#include "engine/render/register_types.h"
#include "engine/scene/template.h"
#include "gameplay/register_types.h"
#include "support/scratch_folder.h"
#include "support/world_test.h"

// The bound is inclusive, and a point with a NaN component never matches, since NaN <= tolerance
// is false.
MATCHER_P2(IsNear, point, tolerance, "") {
    *result_listener << "which is at " << arg.x << ", " << arg.y << ", " << arg.z;
    return glm::distance(arg, point) <= tolerance;
}

inline auto IsAt(float x, float y, float z, float tolerance = 1e-3f) {
    return IsNear(engine::Vec3(x, y, z), tolerance);
}

/// A world for components that stand in the 3D scene.
class ComponentTest : public support::WorldTest {
protected:
    ComponentTest() {
        engine::RegisterMotionTypes();
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterNavigationTypes();
        RegisterGameplayTypes();
    }

    /// Loads a scene under tests/, which `playtest --scene` can show too.
    static void LoadSceneFile(const std::string& path) {
        const std::filesystem::path file = support::SourceFolder() / "tests" / path;
        // The resolver is rooted at the scene's own folder, hence the lookup by bare file name.
        engine::FolderResolver files({file.parent_path()});
        engine::SceneManager::Current().Load(*files.Find<engine::SceneFile>(file.filename().string()));
    }

    static engine::Transform& Place(std::string_view name) {
        return engine::SceneObject::Find(name)->GetTransform();
    }
    template <class T>
    static T& Get(std::string_view name) {
        return *engine::SceneObject::Find(name)->GetComponent<T>();
    }

    static engine::Vec2 OnScreen(const engine::Vec3& point) {
        return engine::Camera::Main()->WorldToScreenPoint(point);
    }
    /// Brings the pointer over a point of the world, with its left button down or up.
    void Point(const engine::Vec3& point, bool down) {
        // Needs a main camera in the loaded scene. The button keeps its state afterwards, so a tap
        // takes two calls.
        engine::InputFeed::MoveMouse(OnScreen(point));
        engine::InputFeed::SetMouseButton(engine::kLeftMouseButton, down);
        Step();
    }
};
