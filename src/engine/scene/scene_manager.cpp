/*
 * Keeps the list of scenes and the queues of requests to change it. Loads and unloads asked for by
 * name wait until Run works them off in the scene-load phase, unloads before loads. Load does its
 * work at once and is also the last step of a queued load. Index 0 is the kept scene and index 1
 * the active one, an order that the other methods rely on.
 */
#include "engine/scene/scene_manager.h"

#include <fmt/core.h>

#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/object_copier.h"

namespace engine {

SceneManager::SceneManager() {
    m_scenes.push_back(std::make_unique<Scene>("Kept"));
    m_scenes.push_back(std::make_unique<Scene>(""));
}

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(std::string_view name, LoadMode mode) {
    Shared<SceneFile> file;
    Console::Guard(fmt::format("Cannot load the scene \"{}\"", name), [&] {
        if (m_source) file = m_source(name);
        if (!file) throw FileNotFoundError("there is none of that name");
    });
    return file ? m_loads.emplace_back(std::make_shared<SceneLoad>(std::move(file), mode)) : nullptr;
}

Scene& SceneManager::Load(const SceneFile& file, LoadMode mode) {
    const size_t replaced = mode == LoadMode::Single ? m_scenes.size() - 1 : 0;
    Scene& scene = *m_scenes.emplace_back(std::make_unique<Scene>(file.Name()));
    // With the kept scene, A and B in the list, two are replaced and the new scene sits at index
    // 3; B goes, then A, and the new one slides to index 1. Going backwards keeps the indices
    // still to come valid.
    for (size_t i = replaced; i > 0; --i) Unload(*m_scenes[i]);

    for (SceneObject* root : ObjectCopier().Copy(file.Roots())) Lifecycle::MoveToScene(*root, scene);
    Lifecycle::Current().Wake(scene);
    Console::Guard("A listener for loaded scenes", [&] { sceneLoaded(scene, mode); });
    return scene;
}

bool SceneManager::UnloadAsync(std::string_view name) {
    const auto found = std::find_if(m_scenes.begin() + 1, m_scenes.end(),
                                    [name](const auto& scene) { return scene->Name() == name; });
    if (found == m_scenes.end() || m_scenes.size() <= 2) return false;
    m_unloads.emplace_back(found->get());
    return true;
}

void SceneManager::Run(Phase phase) {
    if (phase != Phase::SceneLoads) return;
    for (const Ref<Scene>& scene : std::exchange(m_unloads, {})) {
        // The count is tested again because several may be queued: if both of two loaded scenes
        // were requested, the first goes and the second stays.
        if (scene && m_scenes.size() > 2) Unload(*scene);
    }
    // The count is taken beforehand, so loads requested meanwhile wait for the next run.
    for (size_t i = 0, count = m_loads.size(); i < count; ++i) Advance(*m_loads[i]);
    // A load that waits at its gate with nobody left to open it would wait for ever.
    std::erase_if(m_loads, [](const auto& load) {
        return load->IsDone() || (!load->m_allowActivation && load.use_count() == 1);
    });
}

void SceneManager::Advance(SceneLoad& load) {
    if (load.m_progress < SceneLoad::kReadyProgress) {
        load.m_progress = SceneLoad::kReadyProgress;
    } else if (load.m_allowActivation) {
        load.m_progress = 1;
        // The load gives up its file here, but the file lives until Load returns.
        Load(*std::exchange(load.m_file, nullptr), load.m_mode);
    }
}

void SceneManager::Unload(Scene& scene) {
    Lifecycle::Current().DestroyAllIn(scene);
    // Copied, since the next line destroys the scene along with its name.
    const std::string name = scene.Name();
    std::erase_if(m_scenes, [&](const auto& loaded) { return loaded.get() == &scene; });
    Console::Guard("A listener for unloaded scenes", [&] { sceneUnloaded(name); });
}

void SceneManager::DestroyEverything() {
    // The kept scene goes last: the others use its services. Their last notices may create objects anywhere.
    while (std::ranges::any_of(m_scenes, [](const auto& scene) { return !scene->Roots().empty(); })) {
        for (size_t i = m_scenes.size(); i-- > 0;) Lifecycle::Current().DestroyAllIn(*m_scenes[i]);
    }
}

}  // namespace engine
