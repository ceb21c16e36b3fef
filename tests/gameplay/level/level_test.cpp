/*
 * Puts a playable level together for the gameplay tests and fills it with players, enemies,
 * friends and buildings. Construction registers the component types, subscribes to the level's
 * events and only then loads the scene, so events published during the load are recorded too. The
 * adding helpers go through named templates or through the level itself, and hand back references
 * to objects that the scene keeps.
 */
#include "level_test.h"

#include "engine/audio/register_types.h"
#include "engine/motion/register_types.h"
#include "engine/navigation/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "engine/ui/register_types.h"
#include "framework/core/event_buses.h"
#include "gameplay/register_types.h"
#include "support/scratch_folder.h"

using namespace engine;
using Zol::CrossCtxEvtManager;

LevelTest::LevelTest() : m_templates({support::SourceFolder() / "tests/gameplay/level/templates"}) {
    RegisterAudioTypes();
    RegisterMotionTypes();
    RegisterNavigationTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterGameplayTypes();
    for (const char* id :
         {"LevelStart", "RefreshCoin", "RefreshWaveCD", "RefreshWaveProgress", "OpenResult"}) {
        // The callback writes to a member of this fixture, so it has to be unsubscribed before the
        // fixture goes. The lambda below keeps its own copy of the callback and the id for that.
        const Zol::ObjEvtCallback record = [this, id](const Value& value) { events[id].push_back(value); };
        CrossCtxEvtManager::AddEvtListener(id, record);
        m_unsubscribers.emplace_back([id, record] { CrossCtxEvtManager::RemoveEvtListener(id, record); });
    }
    LoadLevel();
}

LevelTest::~LevelTest() {
    for (const auto& unsubscribe : m_unsubscribers) unsubscribe();
}

void LevelTest::LoadLevel() {
    SceneManager::Current().Load(*m_templates.Find<SceneFile>("level.scene.json"));
}

Shared<Template> LevelTest::FindTemplate(const std::string& name) {
    return m_templates.Find<Template>(name + ".template.json");
}

AICharacter& LevelTest::AddPlayer(const Vec3& position, int coins) {
    auto& player = Place<AICharacter>("player", position);
    player.Attributes().coin = coins;
    Level().OnMoveChanged({});
    return player;
}

AICharacter& LevelTest::AddMarchingEnemy(const Vec3& position) {
    AICharacter& enemy = AddEnemy(position);
    enemy.Attributes().bornPos = position;
    enemy.ChangeState(EnumAIState::kFollow);
    return enemy;
}

AICharacter& LevelTest::AddFriend(const Vec3& position) {
    Level().BornFriend(position, {});
    // The level's list is relied on to have the newcomer at its end as soon as the call returns.
    return *Level().Characters().back();
}

BuildPoint& LevelTest::AddSite(const std::string& building, const Vec3& position, int price) {
    auto& site = Place<BuildPoint>("site", position);
    site.buildTemplate = FindTemplate(building);
    site.buildCoin = price;
    return site;
}

Building& LevelTest::AddBuilding(const std::string& building, const Vec3& position) {
    // The flag must be set before the step, because the site starts within that frame.
    AddSite(building, position).IsInitBuilded = true;
    Step();
    return *Level().Buildings().back();
}

bool LevelTest::Within(float seconds, const std::function<bool()>& condition) {
    // The condition is checked before each step, so one that already holds costs no frame, and
    // once more at the end, so that the last frame counts.
    for (float left = seconds; left > 0 && !condition(); left -= kFrame) Step();
    return condition();
}
