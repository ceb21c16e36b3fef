/*
 * Keeps the level's registries and derives its course from them. Characters come in through
 * `AddCharacter`, which hands out HUDs, counts enemies and picks the player. The loss of the
 * player, of a barracks or of the last enemy leads to `OnGameOver`, whose flag then blocks
 * steering and coin updates. `EveryFrame` and `AfterFrame` also bracket the span in which searches
 * may share one character index, so a change to the character list has to mark that index stale.
 */
#include "gameplay/level/level_mgr.h"

#include <fmt/format.h>

#include "engine/core/reflection.h"
#include "engine/motion/tween.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/core/event_buses.h"
#include "framework/core/log.h"
#include "framework/core/shake_mgr.h"
#include "gameplay/buildings/building.h"
#include "gameplay/camera/level_camera.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/characters/role_ui.h"
#include "gameplay/level/enemy_teleporter.h"
#include "gameplay/level/level_pool.h"
#include "gameplay/level/warn_point.h"
#include "gameplay/pickups/crock.h"
#include "gameplay/sound/sound_mgr.h"
#include "gameplay/util/placement.h"

using namespace engine;
using Zol::CrossCtxEvtManager;

namespace {

constexpr float kResultDelay = 2;
constexpr float kShakeTime = 0.003f;

/// Gives a new player the size and the right of way of the old one.
void CopyBody(const AICharacter& from, AICharacter& to) {
    to.Agent().SetRadius(from.Agent().Radius());
    to.Agent().SetAvoidancePriority(from.Agent().AvoidancePriority());
    to.Capsule().SetRadius(from.Capsule().Radius());
}

}  // namespace

void LevelMgr::Describe(TypeBuilder<LevelMgr>& type) {
    type.Base<Component>()
        .Field("canvas", &LevelMgr::canvas)
        .Field("roleUITemplate", &LevelMgr::roleUITemplate)
        .Field("coin", &LevelMgr::coin)
        .Field("friend", &LevelMgr::friend_)
        .Field("warnPoint", &LevelMgr::warnPoint)
        .Field("bornOffsetZ", &LevelMgr::bornOffsetZ)
        .Field("bornColCount", &LevelMgr::bornColCount)
        .Field("bornSpaceX", &LevelMgr::bornSpaceX)
        .Field("bornSpaceZ", &LevelMgr::bornSpaceZ)
        .Field("deadDelayTime", &LevelMgr::deadDelayTime)
        .Method("OnMoveChanged", &LevelMgr::OnMoveChanged);
}

bool LevelMgr::IsRunning() {
    const auto level = Instance();
    return level && !level->m_isGameOver;
}

// 1234 gives 123 hundredths and "1.23K", while 1235 rounds up to "1.24K"; the padding turns 1050
// into "1.05K". The wider type keeps the addition from overflowing near the largest int.
std::string LevelMgr::FormatCoinString(int coin) {
    if (coin < 1000) return std::to_string(coin);
    // In whole numbers, so that a half always rounds up.
    const int64_t hundredths = (int64_t{coin} + 5) / 10;
    return fmt::format("{}.{:02}K", hundredths / 100, hundredths % 100);
}

void LevelMgr::Shake() {
    ShakeMgr::Instance()->SetShake(kShakeTime, -1);
}

void LevelMgr::Init() {
    SoundMgr::Instance()->SetSoundEffect(true);
    // Those that stand before it in the scene found nobody to register with.
    for (const Ref<Crock>& tree : SceneManager::Current().FindComponents<Crock>()) {
        if (tree->HasWoken()) AddCrock(tree);
    }
    for (const Ref<AICharacter>& character : SceneManager::Current().FindComponents<AICharacter>()) {
        if (character->HasWoken()) AddCharacter(character);
    }
}

void LevelMgr::EveryFrame() {
    // Set before the early return, since the searches depend on it even without a player. Those
    // made earlier in the frame still rebuild the index.
    m_inFrame = true;
    // The last published sum starts at -1, so a player with 0 coins is published too.
    if (!m_player || m_isGameOver || m_player->Attributes().coin == m_syncPlayerCoin) return;
    m_syncPlayerCoin = m_player->Attributes().coin;
    CrossCtxEvtManager::PubEvt(CrossConst::REFRESH_COIN, FormatCoinString(m_syncPlayerCoin));
}

void LevelMgr::AfterFrame() {
    // Characters may move from here on, so neither the index nor the permission to share it may
    // last into the next frame.
    m_inFrame = m_indexIsFresh = false;
}

void LevelMgr::AddCharacter(const Ref<AICharacter>& character) {
    if (!AddOnce(m_characters, character)) return;
    m_indexIsFresh = false;
    // The HUD comes before `AddRole`, which passes it on to `SetPlayer`. The list entry comes
    // before both, as `SetPlayer` refuses an unregistered character.
    AttachHud(*character);
    if (character->aiType == EnumAIType::kEnemy) ++m_totalMonsters;
    if (character->aiType == EnumAIType::kRole) AddRole(*character);
}

void LevelMgr::AttachHud(AICharacter& character) {
    if (!roleUITemplate) return;
    const Transform& level = GetTransform();
    RoleUI& hud =
        *LevelPool::Spawn(roleUITemplate, level.Position(), level.Rotation()).GetComponent<RoleUI>();
    hud.SetRole(character);
    if (hud.imgHP) hud.imgHP->SetSprite(character.hpBarSprite);
    character.Attributes().roleUI = hud;
}

void LevelMgr::AddRole(AICharacter& role) {
    if (role.Owner().Tag() != TAG_PLAYER) {
        m_friends.emplace_back(role);
    } else if (!m_player) {
        SetPlayer(role, role.Attributes().roleUI);
    } else {
        Log::TAM("警告：关卡存在多个主角！！！");
        role.Owner().SetTag(std::string(TAG_FRIEND));
    }
}

void LevelMgr::SetPlayer(const Ref<AICharacter>& character, const Ref<RoleUI>& roleUI) {
    if (!character || character == m_player || !Contains(m_characters, character)) return;
    // Must run before `m_player` is replaced, as it reads the old body. The level's first player
    // keeps its own.
    if (m_player) CopyBody(*m_player, *character);
    m_player = character;
    m_playerUI = roleUI;
    character->Owner().SetTag(std::string(TAG_PLAYER));
    character->StopMove();
    character->EnableAxe();
    if (const auto camera = LevelCamera::Instance()) camera->Follow(character->GetTransform());
}

void LevelMgr::RemoveCharacter(const Ref<AICharacter>& character) {
    // A second removal erases nothing and stops here, so one death is not counted twice.
    if (!character || std::erase(m_characters, character) == 0) return;
    // Erasing shifts the later characters down, and the index refers to them by number.
    m_indexIsFresh = false;
    if (character->aiType == EnumAIType::kEnemy) {
        CountEnemyDeath();
    } else if (character == m_player) {
        OnGameOver(kLost);
    } else if (std::erase(m_friends, character) != 0) {
        UpdateFriendBornIndex(character->Attributes().bornIndex);
    }
}

void LevelMgr::CountEnemyDeath() {
    --m_totalMonsters;
    const auto portal = EnemyTeleporter::Instance();
    if (portal) portal->NoticeProgress(m_totalMonsters);
    // Between waves there may be no enemy alive, so an empty field wins only if the portal has
    // nothing left to spawn, or if there is no portal.
    if (m_totalMonsters <= 0 && (!portal || portal->IsTeleportOver())) OnGameOver(kWon);
}

void LevelMgr::RemoveBuilding(const Ref<Building>& building) {
    if (!building || std::erase(m_buildings, building) == 0) return;
    const bool isOurs = m_player && building->campId == m_player->Attributes().campId;
    if (isOurs && building->BuildingType() == EnumBuildingType::kBarracks) OnGameOver(kLost);
}

void LevelMgr::OnGameOver(int result) {
    if (m_isGameOver) return;
    m_isGameOver = true;
    if (m_player) m_player->StopMove();
    Tweens::DelayedCall(kResultDelay, [result] {
        SoundMgr::Instance()->ClearSoundEffect();
        CrossCtxEvtManager::PubEvt(CrossConst::LEVEL_RESULT, result);
    }).SetTarget(this);
}

void LevelMgr::OnMoveChanged(const Vec3& v) {
    if (m_isGameOver || !m_player || !m_player->IsAlive()) return;
    if (const auto camera = LevelCamera::Instance()) camera->TweenFar2Near(false);
    // Leaving the free state keeps the following calls from publishing the start again. This
    // precedes the length test, so even a zero vector starts the level.
    if (m_player->State() == EnumAIState::kFree) {
        CrossCtxEvtManager::PubEvt(CrossConst::LEVEL_START, nullptr);
        m_player->ChangeState(EnumAIState::kFollow);
    }
    if (HasLength(v)) {
        m_player->StartMove(v);
    } else {
        m_player->StopMove();
    }
}

void LevelMgr::BornFriend(const Vec3& bornPos, const Quat& bornRot) {
    AICharacter& born = *Instantiate(friend_, bornPos, bornRot).GetComponent<AICharacter>();
    born.Attributes().bornPos = bornPos;
    // Relies on `Instantiate` having registered the friend: the first one then finds a total of 1
    // and takes index 0.
    born.Attributes().bornIndex = TotalFriends() - 1;
    born.ChangeState(EnumAIState::kFollow);
}

// With 3 columns and the default spacing, index 5 is row 1, column 2, and lies (1, 0, 2) from the
// birth point along the world's axes. The minimum of one column prevents a division by zero.
Vec3 LevelMgr::CalcFriendFollowPos(const Vec3& bornPos, int bornIndex) const {
    const int columns = std::max(bornColCount, 1);
    const int row = bornIndex / columns;
    const float fromMiddle = static_cast<float>(bornIndex % columns) - static_cast<float>(columns - 1) / 2;
    return bornPos + Vec3(bornSpaceX * fromMiddle, 0, bornOffsetZ + bornSpaceZ * static_cast<float>(row));
}

// Friends 0, 1, 2, 3 without 1 become 0, 1, 2. The indices stay dense, so the one that
// `BornFriend` takes from the total is free.
void LevelMgr::UpdateFriendBornIndex(int removeBornIndex) {
    for (const Ref<AICharacter>& soldier : m_friends) {
        if (soldier && soldier->Attributes().bornIndex > removeBornIndex) --soldier->Attributes().bornIndex;
    }
}

// Without a coin icon the coin starts at the player, who must then exist.
Ref<SceneObject> LevelMgr::PopCoin() {
    const Transform& icon =
        m_playerUI && m_playerUI->imgCoin ? m_playerUI->imgCoin->GetTransform() : m_player->GetTransform();
    return LevelPool::Spawn(coin, icon.Position(), icon.Rotation());
}

void LevelMgr::PushCoin(const Ref<SceneObject>& go) {
    LevelPool::Release(go);
}
