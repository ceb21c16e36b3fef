/*
 * Drives an enemy from the portal to its goal and through its fights. The follow state looks for a
 * target every frame and hands over to the fight state when it finds one; the fight state hands
 * back when its target is lost or out of fight range. Both work on the targets kept in the
 * character's attributes, which also tell the damage code whom to hit.
 */
#include "gameplay/characters/enemy_states.h"

#include "engine/core/console.h"
#include "engine/navigation/nav_agent.h"
#include "gameplay/buildings/fence.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/enemy_teleporter.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/pickups/loot_dropper.h"
#include "gameplay/util/placement.h"

using namespace engine;

namespace {

/// Takes the best character in sight as the target, or else the best building. With neither it keeps its
/// targets and answers false.
bool ChooseTarget(AICharacter& enemy) {
    LevelMgr& level = *LevelMgr::Instance();
    CharacterAttributes& own = enemy.Attributes();
    const Ref<AICharacter> foe = level.SearchFightTarget(enemy, own.warnRange);
    const Ref<Building> building = foe ? nullptr : level.SearchFightBuilding(enemy, own.warnRange);
    if (!foe && !building) return false;
    // Both are written together, so that a new character clears the old building and a new
    // building clears the old character.
    own.fightTarget = foe;
    own.fightBuilding = building;
    return true;
}

}  // namespace

void EnemyFollowState::Enter() {
    FollowState::Enter();
    // An enemy that comes back from a fight does not walk out of the portal a second time once it
    // has been outside.
    if (m_isOutRadius) return;
    const auto portal = EnemyTeleporter::Instance();
    const CharacterAttributes& own = entity->Attributes();
    // With a radius of 3 and a forward of (0, 0, 1), the way out ends 3 units along z from the
    // birth place.
    m_outPosition = portal ? own.bornPos + portal->bornRadius * own.bornForward : PositionOf(*entity);
    // The time the way takes at full speed: 6 units at a speed of 2 give 3 seconds.
    m_outTime = glm::distance(PositionOf(*entity), m_outPosition) / entity->Agent().Speed();
}

void EnemyFollowState::Execute() {
    FollowState::Execute();
    if (ChooseTarget(*entity)) return entity->ChangeState(EnumAIState::kFight);
    if (m_isOutRadius) return March();
    WalkOut();
}

void EnemyFollowState::WalkOut() {
    m_isOutRadius = _curTime > m_outTime || HasArrivedAt(m_outPosition);
    if (!m_isOutRadius) entity->MoveTo(m_outPosition, entity->Attributes().bornForward);
}

void EnemyFollowState::March() {
    const LevelMgr& level = *LevelMgr::Instance();
    Ref<Component> goal = level.SearchNearestBuildings(PositionOf(*entity), EnumBuildingType::kBarracks);
    if (!goal) goal = level.Player();
    if (!goal) return entity->StopMove();
    const auto portal = EnemyTeleporter::Instance();
    entity->MoveTo(PositionOf(*goal), (portal ? portal->GetTransform() : entity->GetTransform()).Forward());
}

void EnemyFightState::Execute() {
    AttackState::Execute();
    // Held by reference, so that the assignment below clears the fence in the shared attributes
    // and the damage code no longer sees it.
    Ref<Fence>& fence = entity->Attributes().fightFence;
    if (fence && fence->IsAlive()) return StandAndStrike(PositionOf(*fence));
    fence = nullptr;

    // In the middle of a swing the target stays, so that the hit falls on the one it was aimed at.
    if (!entity->IsAttacking()) ChooseTarget(*entity);
    const std::optional<Vec3> target = TargetPosition();
    if (!target || !entity->IsInFightRange(*target)) return entity->ChangeState(EnumAIState::kFollow);
    Engage(*target);
}

std::optional<Vec3> EnemyFightState::TargetPosition() const {
    const CharacterAttributes& own = entity->Attributes();
    if (CanBeAttacked(own.fightTarget)) return PositionOf(*own.fightTarget);
    // The building counts only when no character is set. A character that can no longer be
    // attacked gives no position, even if a building is set too.
    if (!own.fightTarget && own.fightBuilding && own.fightBuilding->IsAlive())
        return PositionOf(*own.fightBuilding);
    return std::nullopt;
}

void EnemyDeadState::RemoveBody() {
    // A body that stayed for loot that fails would try again every frame.
    if (const auto loot = entity->GetComponent<EnemyDropComponent>()) {
        engine::Console::Guard("The enemy's loot",
                               [&] { loot->DropProps(-entity->GetTransform().Forward()); });
    }
    // The body goes last, because the loot component and the direction of the drop are read from
    // it.
    DeadState::RemoveBody();
}
