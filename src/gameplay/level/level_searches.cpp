/*
 * Answers the level's searches in two ways. The one for a fight target goes through a
 * `CharacterIndex` per type, which `RefreshIndex` rebuilds from the character list unless this
 * frame's is still fresh. The others walk a whole registry with `FindBest` or `FindAll`, giving a
 * test for who qualifies and, for `FindBest`, a rank in which the smaller value wins.
 */
#include <utility>

#include "gameplay/buildings/building.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/pickups/crock.h"
#include "gameplay/util/placement.h"

using namespace engine;

namespace {

bool CanAttack(const AICharacter& character, float range, const Building& building) {
    return building.isEnableAttacked && building.IsAlive() && Distance(character, building) <= range;
}

bool CanChop(const AICharacter& character, float range, const Crock& tree) {
    return tree.IsEnableBurst() && Distance(character, tree) <= range;
}

}  // namespace

void LevelMgr::RefreshIndex() {
    if (m_indexIsFresh) return;
    for (CharacterIndex& side : m_index) side.Clear();
    for (size_t number = 0; number < m_characters.size(); ++number) {
        // An emptied reference is skipped but still uses up its number, so the numbers match the
        // places in `m_characters`.
        if (const AICharacter* character = m_characters[number].Get()) {
            m_index.at(static_cast<size_t>(character->aiType)).Add(number, PositionOf(*character));
        }
    }
    for (CharacterIndex& side : m_index) side.Sort();
    // Outside the shared span this stays false, and the next search builds the index again.
    m_indexIsFresh = m_inFrame;
}

Ref<AICharacter> LevelMgr::SearchFightTarget(const Ref<AICharacter>& character, float range) {
    if (!character) return nullptr;
    RefreshIndex();

    Ref<AICharacter> nearest;
    std::pair<float, size_t> nearestRank;
    bool playerInRange = false;
    const auto consider = [&](size_t number, float distance) {
        const std::pair rank(distance, number);
        // The index visits in no set order, so the number breaks ties: at equal distance, number 2
        // beats number 5. `nearest` is tested first because `nearestRank` means nothing until a
        // foe has been found.
        if (nearest && rank > nearestRank) return;
        const Ref<AICharacter>& foe = m_characters[number];
        if (!CanBeAttacked(foe)) return;
        // The player is remembered but not ranked, so a farther foe still goes before a nearer
        // player.
        if (foe == m_player) {
            playerInRange = true;
        } else {
            nearest = foe;
            nearestRank = rank;
        }
    };
    for (size_t side = 0; side < m_index.size(); ++side) {
        // Sides are told apart by `aiType` here, not by `campId` as in `FindAttackEnemies`.
        if (side == static_cast<size_t>(character->aiType)) continue;
        m_index[side].ForEachWithin(PositionOf(*character), range, consider);
    }
    return !nearest && playerInRange ? m_player : nearest;
}

Ref<Building> LevelMgr::SearchFightBuilding(const Ref<AICharacter>& character, float range) const {
    if (!character) return nullptr;
    const AICharacter& self = *character;
    return FindBest(
        m_buildings,
        [&](const Building& building) {
            return building.BuildingType() != EnumBuildingType::kFence &&
                   building.campId != self.Attributes().campId && CanAttack(self, range, building);
        },
        [&](const Building& building) {
            // The first part decides before the second: priority 1 at distance 9 goes before
            // priority 2 at distance 3.
            return std::pair(building.attackPriority, Distance(self, building));
        });
}

Ref<Crock> LevelMgr::SearchLumberTarget(const Ref<AICharacter>& character, float range) const {
    if (!character) return nullptr;
    const AICharacter& self = *character;
    const bool mindsClaims = character != m_player;
    return FindBest(
        m_crocks, [&](const Crock& tree) { return CanChop(self, range, tree); },
        [&](const Crock& tree) {
            // False sorts before true, so a free tree 8 away beats a claimed one 2 away. For the
            // player the first part is false throughout, which leaves the distance.
            return std::pair(mindsClaims && tree.IsLumberTarget(), Distance(self, tree));
        });
}

void LevelMgr::FindAttackEnemies(const Ref<AICharacter>& character, float range,
                                 RefList<AICharacter>& enemies) const {
    FindAll(m_characters, enemies, [&](const AICharacter& other) {
        // A null character fails the test for everyone instead of returning early, so `FindAll`
        // runs all the same.
        return character && other.Attributes().campId != character->Attributes().campId &&
               other.IsEnableAttacked() && Distance(*character, other) <= range;
    });
}

void LevelMgr::FindAttackCrocks(const Ref<AICharacter>& character, float range,
                                RefList<Crock>& crocks) const {
    FindAll(m_crocks, crocks,
            [&](const Crock& tree) { return character && CanChop(*character, range, tree); });
}

Ref<Building> LevelMgr::SearchNearestAttackBuilding(const Ref<AICharacter>& character, EnumBuildingType type,
                                                    float range) const {
    if (!character) return nullptr;
    const AICharacter& self = *character;
    return FindBest(
        m_buildings,
        [&](const Building& building) {
            // Camps are not compared, so buildings of the character's own camp qualify too.
            return building.BuildingType() == type && CanAttack(self, range, building);
        },
        [&](const Building& building) { return Distance(self, building); });
}

Ref<Building> LevelMgr::SearchNearestBuildings(const Vec3& position, EnumBuildingType type) const {
    // Neither range nor state is tested, so a building that cannot be attacked is found as well.
    return FindBest(
        m_buildings, [&](const Building& building) { return building.BuildingType() == type; },
        [&](const Building& building) { return glm::distance(position, PositionOf(building)); });
}
