#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/motion/routine.h"
#include "framework/core/singleton.h"

namespace engine {
class Camera;
}

/// Names the game camera of its scene.
class CameraGroup : public Zol::SingletonComponent<CameraGroup> {
public:
    static void Describe(engine::TypeBuilder<CameraGroup>& type);

    engine::Ref<engine::Camera> gameCamera;
};

/// A holder that lives as long as the scene in which it was first asked for.
class ScenesRef : public engine::Component {
public:
    static engine::Ref<ScenesRef> Instance();
};

/// Switches to a scene, or adds one to those that are open, and reports percentages for a loading screen. A
/// scene is "fixed", which is part of the build, or lies in a bundle. Every callback may be empty.
class LoadingManager : public Zol::SingletonComponentAutoCreateNoDestroy<LoadingManager> {
public:
    /// The percentage can pass 100.
    using ProgressCallback = std::function<void(float percent)>;
    using SceneCallback = std::function<void(const std::string& name)>;

    // Shares of the percentage, and the step that the displayed one takes in a frame.
    static constexpr int UNLOAD_PROG = 15;
    static constexpr int LOADING_SCENES_PROG = 60;
    static constexpr int CUSTOM_LOAD_PROG = 25;
    static constexpr int ADD_PROG_GAP = 30;
    static constexpr int FULL_PROG = 100;

    /// The display goes on from where the last switch left it. `fail` is called for an unknown key.
    virtual void LoadSceneByName(const std::string& abname, const std::string& name, ProgressCallback update,
                                 SceneCallback complete, SceneCallback fail);
    /// The display begins at 0.
    virtual void LoadSceneByName(const std::string& abname, const std::string& name, ProgressCallback update,
                                 SceneCallback complete, bool isFixed, SceneCallback fail);
    void LoadSceneAddtive(const std::string& bundleName, const std::string& assetName,
                          ProgressCallback update, SceneCallback complete);
    void LoadFixedSceneAddtive(const std::string& name, ProgressCallback update, SceneCallback complete);
    void UnloadSceneByName(const std::string& assetName);

    bool IsSwitching() const { return static_cast<bool>(m_switch); }
    int GetDisplayProgress() const { return m_displayProgress; }
    void SetProgress(int percent);

private:
    struct Request {
        /// None for a fixed scene.
        std::optional<std::string> bundle;
        std::string scene;
        ProgressCallback update;
        SceneCallback complete;
        SceneCallback fail;
    };

    engine::Routine Switch(Request request);
    engine::Routine ShowProgress(std::shared_ptr<engine::SceneLoad> load, ProgressCallback update);
    static engine::Routine Add(Request request);

    engine::RoutineHandle m_switch;
    int m_displayProgress = 0;
    int m_destProgress = 0;
    ProgressCallback m_updateProgress;
};
