#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace engine {

/// Objects that are loaded and unloaded together.
class Scene final : public Object {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    /// Holds until the roots change.
    std::span<Transform* const> Roots() const { return m_roots; }

private:
    friend class Lifecycle;

    std::string m_name;
    std::vector<Transform*> m_roots;
};

enum class LoadMode {
    Single,    ///< In place of all loaded scenes.
    Additive,  ///< Beside them.
};

/// A scene on its way in. It is ready in the frame after the request, and enters at the beginning of a later
/// one, once its gate is open.
class SceneLoad {
public:
    static constexpr float kReadyProgress = 0.9f;

    SceneLoad(Shared<SceneFile> file, LoadMode mode) : m_file(std::move(file)), m_mode(mode) {}

    float Progress() const { return m_progress; }
    bool IsDone() const { return m_progress == 1; }
    void SetAllowActivation(bool allow) { m_allowActivation = allow; }

private:
    friend class SceneManager;

    Shared<SceneFile> m_file;
    LoadMode m_mode;
    float m_progress = 0;
    bool m_allowActivation = true;
};

/// Keeps the world's scenes.
class SceneManager final : public System {
public:
    /// Gives the scene of a name, or null. It may throw for a malformed file.
    using Source = std::function<Shared<SceneFile>(std::string_view name)>;

    SceneManager();
    static SceneManager& Current() { return World::Current().Get<SceneManager>(); }

    void SetSource(Source source) { m_source = std::move(source); }

    /// Null, with one error on the console, for a scene that is unknown or malformed; nothing else changes
    /// then.
    std::shared_ptr<SceneLoad> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    /// Loads and wakes the scene before it returns.
    Scene& Load(const SceneFile& file, LoadMode mode = LoadMode::Single);
    /// Unloads at the beginning of the next frame. False for a scene that is not loaded, or the only one.
    bool UnloadAsync(std::string_view name);

    /// Where new objects go: the scene last loaded alone.
    Scene& ActiveScene() const { return *m_scenes[1]; }
    /// The home of the objects that outlive scene loads.
    Scene& KeptScene() const { return *m_scenes[0]; }
    /// The kept scene, the active one, then the additive ones.
    std::span<const std::unique_ptr<Scene>> Scenes() const { return m_scenes; }

    /// The active components of a type in all scenes.
    template <class T>
    std::vector<Ref<T>> FindComponents() const {
        std::vector<Ref<T>> found;
        for (const auto& scene : m_scenes) {
            for (const Transform* root : scene->Roots()) {
                if (!root->Owner().ActiveInHierarchy()) continue;
                const auto below = root->Owner().GetComponentsInChildren<T>();
                found.insert(found.end(), below.begin(), below.end());
            }
        }
        return found;
    }

    /// After the scene has woken, and before it starts.
    Multicast<Scene&, LoadMode> sceneLoaded;
    /// With the scene's name, after its objects are destroyed.
    Multicast<const std::string&> sceneUnloaded;

private:
    friend class World;

    void Run(Phase phase) override;
    void Advance(SceneLoad& load);
    void Unload(Scene& scene);
    void DestroyEverything();

    Source m_source;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::vector<std::shared_ptr<SceneLoad>> m_loads;
    std::vector<Ref<Scene>> m_unloads;
};

}  // namespace engine
