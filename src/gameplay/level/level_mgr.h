#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/core/singleton.h"
#include "gameplay/buildings/building_type.h"
#include "gameplay/level/character_index.h"
#include "gameplay/util/ref_list.h"

namespace engine {
class Canvas;
}

class AICharacter;
class Building;
class Crock;
class RoleUI;
class WarnPoint;

/// The hub of a level scene. It knows the living characters, trees and finished buildings, answers the
/// searches among them, lays out the friends' formation, and ends the level, once.
class LevelMgr : public Zol::SingletonComponent<LevelMgr> {
public:
    static constexpr std::string_view TAG_PLAYER = "Player";
    static constexpr std::string_view TAG_FRIEND = "Friend";
    static constexpr std::string_view TAG_ENEMY = "Enemy";
    // The results that "OpenResult" carries.
    static constexpr int kWon = 1;
    static constexpr int kLost = 2;

    static void Describe(engine::TypeBuilder<LevelMgr>& type);

    /// True while there is a level and it has not ended.
    static bool IsRunning();
    /// "999", then "1.00K".
    static std::string FormatCoinString(int coin);
    /// A short vibration of the phone.
    static void Shake();

    const engine::Ref<AICharacter>& Player() const { return m_player; }
    const engine::Ref<RoleUI>& PlayerUI() const { return m_playerUI; }
    int TotalFriends() const { return static_cast<int>(m_friends.size()); }
    int TotalMonsters() const { return m_totalMonsters; }
    bool IsGameOver() const { return m_isGameOver; }

    // The registries, in order of registration. Adding twice and removing what is not there do nothing.
    const RefList<AICharacter>& Characters() const { return m_characters; }
    const RefList<Crock>& Crocks() const { return m_crocks; }
    const RefList<Building>& Buildings() const { return m_buildings; }
    /// Also gives the character its HUD. The first role tagged "Player" becomes the player.
    void AddCharacter(const engine::Ref<AICharacter>& character);
    /// The player's removal loses the level; that of the last enemy of the last wave wins it.
    void RemoveCharacter(const engine::Ref<AICharacter>& character);
    void SetPlayer(const engine::Ref<AICharacter>& character, const engine::Ref<RoleUI>& roleUI);
    void AddCrock(const engine::Ref<Crock>& crock) { AddOnce(m_crocks, crock); }
    void RemoveCrock(const engine::Ref<Crock>& crock) { std::erase(m_crocks, crock); }
    void AddBuilding(const engine::Ref<Building>& building) { AddOnce(m_buildings, building); }
    /// The removal of a barracks of the player's camp loses the level.
    void RemoveBuilding(const engine::Ref<Building>& building);

    /// The first result stands. It is published two seconds of real time later, unless the level is left.
    void OnGameOver(int result);
    /// Steers the player; a vector without a length, such as zero, stops it. The first call publishes
    /// "LevelStart".
    void OnMoveChanged(const engine::Vec3& v);

    // The searches. A range includes its end, and among equals the one registered first wins.
    /// The nearest character of another type, and the player only when there is no other.
    engine::Ref<AICharacter> SearchFightTarget(const engine::Ref<AICharacter>& character, float range);
    /// A building of another camp that is no fence: by priority, then by distance.
    engine::Ref<Building> SearchFightBuilding(const engine::Ref<AICharacter>& character, float range) const;
    /// The nearest tree. All but the player prefer one that nobody has claimed.
    engine::Ref<Crock> SearchLumberTarget(const engine::Ref<AICharacter>& character, float range) const;
    /// Every character of another camp.
    void FindAttackEnemies(const engine::Ref<AICharacter>& character, float range,
                           RefList<AICharacter>& enemies) const;
    void FindAttackCrocks(const engine::Ref<AICharacter>& character, float range,
                          RefList<Crock>& crocks) const;
    engine::Ref<Building> SearchNearestAttackBuilding(const engine::Ref<AICharacter>& character,
                                                      EnumBuildingType type, float range) const;
    engine::Ref<Building> SearchNearestBuildings(const engine::Vec3& position, EnumBuildingType type) const;

    /// Creates a friend, who walks to the last slot of the formation.
    void BornFriend(const engine::Vec3& bornPos, const engine::Quat& bornRot);
    engine::Vec3 CalcFriendFollowPos(const engine::Vec3& bornPos, int bornIndex) const;
    /// Closes the gap that a friend has left in the formation.
    void UpdateFriendBornIndex(int removeBornIndex);

    /// A flying coin, at the coin icon of the player's HUD.
    engine::Ref<engine::SceneObject> PopCoin();
    void PushCoin(const engine::Ref<engine::SceneObject>& go);

    engine::Ref<engine::Canvas> canvas;
    engine::Shared<engine::Template> roleUITemplate;
    engine::Shared<engine::Template> coin;
    engine::Shared<engine::Template> friend_;
    engine::Ref<WarnPoint> warnPoint;
    float bornOffsetZ = 1;  ///< From a barracks' birth point to the formation's first row.
    int bornColCount = 3;
    float bornSpaceX = 1;
    float bornSpaceZ = 1;
    float deadDelayTime = 2;  ///< Seconds that a body stays after its death animation.

private:
    void Init() override;
    void EveryFrame() override;
    void AfterFrame() override;

    void AttachHud(AICharacter& character);
    void AddRole(AICharacter& role);
    void CountEnemyDeath();
    void RefreshIndex();

    RefList<AICharacter> m_characters;
    RefList<AICharacter> m_friends;
    RefList<Crock> m_crocks;
    RefList<Building> m_buildings;
    engine::Ref<AICharacter> m_player;
    engine::Ref<RoleUI> m_playerUI;
    int m_totalMonsters = 0;
    int m_syncPlayerCoin = -1;
    bool m_isGameOver = false;

    /// The places of `m_characters`, by `EnumAIType`. Characters move only after all have had their turn, so
    /// the searches of one frame share it; any other search builds it anew.
    std::array<CharacterIndex, 3> m_index;
    bool m_indexIsFresh = false;
    bool m_inFrame = false;
};
