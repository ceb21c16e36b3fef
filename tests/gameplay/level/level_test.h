#pragma once

#include <map>
#include <string>
#include <vector>

#include "gameplay/buildings/build_point.h"
#include "gameplay/buildings/building.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/pickups/crock.h"
#include "gameplay/util/placement.h"
#include "support/world_test.h"

/// A flat level with a camera, a portal at (0, 0, 20) that faces the origin, and a warning zone in front of
/// it. Its templates are in the folder "templates" beside this file. A swing takes 0.6 s and lands half way.
class LevelTest : public support::WorldTest {
protected:
    LevelTest();
    ~LevelTest() override;

    static LevelMgr& Level() { return *LevelMgr::Instance(); }

    void LoadLevel();
    engine::Shared<engine::Template> FindTemplate(const std::string& name);

    template <class T>
    T& Place(const std::string& name, const engine::Vec3& position) {
        return *engine::Instantiate(FindTemplate(name), position, {}).GetComponent<T>();
    }

    /// One who has had the first touch.
    AICharacter& AddPlayer(const engine::Vec3& position = {}, int coins = 0);
    /// One who stands still.
    AICharacter& AddEnemy(const engine::Vec3& position) { return Place<AICharacter>("enemy", position); }
    AICharacter& AddMarchingEnemy(const engine::Vec3& position);
    AICharacter& AddFriend(const engine::Vec3& position);
    /// It starts with the next frame.
    BuildPoint& AddSite(const std::string& building, const engine::Vec3& position, int price = 25);
    /// A finished one, which takes a frame.
    Building& AddBuilding(const std::string& building, const engine::Vec3& position);

    /// Steps until the condition holds, for at most that long, and answers whether it did.
    bool Within(float seconds, const std::function<bool()>& condition);

    /// The active components of a type.
    template <class T>
    static std::vector<engine::Ref<T>> Active() {
        return engine::SceneManager::Current().FindComponents<T>();
    }

    /// The arguments of the level's events so far, by id.
    std::map<std::string, std::vector<engine::Value>> events;

private:
    engine::FolderResolver m_templates;
    std::vector<std::function<void()>> m_unsubscribers;
};
