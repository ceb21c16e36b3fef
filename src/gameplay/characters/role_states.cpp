/*
 * Decides each frame what a role does next, with separate paths for the player and for friends.
 * The follow state is the hub: it tries the kinds of work in a fixed order, stores the target it
 * finds in the attributes and changes state. The lumber and fight states read that target back,
 * and return to following when it is gone or out of reach. The helpers answer whether they changed
 * the state, so that a caller can stop there and not act for a state it has left.
 */
#include "gameplay/characters/role_states.h"

#include "gameplay/characters/ai_character.h"
#include "gameplay/characters/spending_states.h"
#include "gameplay/level/enemy_teleporter.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/level/warn_point.h"
#include "gameplay/pickups/crock.h"
#include "gameplay/util/placement.h"

using namespace engine;

namespace {

// Each of these answers whether it changed the role's state.

bool ChangeIf(bool condition, AICharacter& role, EnumAIState state) {
    if (condition) role.ChangeState(state);
    return condition;
}

bool TryBuild(AICharacter& player) {
    return ChangeIf(RoleBuildState::HasWork(player), player, EnumAIState::kBuild);
}

bool TryRecruit(AICharacter& player) {
    return ChangeIf(RoleRecruitState::HasWork(player), player, EnumAIState::kRecruit);
}

bool TryFight(AICharacter& role, float range) {
    const Ref<AICharacter> foe = LevelMgr::Instance()->SearchFightTarget(role, range);
    if (!foe) return false;
    // Stored before the change of state, because the fight state works on this target.
    role.Attributes().fightTarget = foe;
    role.ChangeState(EnumAIState::kFight);
    return true;
}

/// A swing that has begun is finished first.
bool HasWalkedAway(const AICharacter& player, const Component& target) {
    // Reach is ignored while an attack runs, so a player who steps back in mid-swing keeps the
    // target until the swing is over.
    return !player.IsAttacking() && !player.IsInAttackRange(PositionOf(target));
}

void SteerAndStrike(AICharacter& player, const Component& target) {
    // Moving and striking happen in the same frame, so the player is never held in place by an
    // attack.
    player.UpdateMove(Time::Delta());
    player.StartAttack(PositionOf(target));
}

}  // namespace

void RoleFollowState::Execute() {
    FollowState::Execute();
    if (entity->IsPlayer()) return ExecuteAsPlayer();
    ExecuteAsFriend();
}

void RoleFollowState::ExecuteAsPlayer() {
    // The order sets the priority: a player beside both a site with work and an enemy builds.
    if (TryBuild(*entity) || TryRecruit(*entity)) return;
    if (TryFight(*entity, entity->Attributes().attackRange) || TryLumber()) return;
    entity->UpdateMove(Time::Delta());
}

bool RoleFollowState::TryLumber() {
    const Ref<Crock> tree =
        LevelMgr::Instance()->SearchLumberTarget(entity, entity->Attributes().attackRange);
    if (!tree) return false;
    // The mark is set here and taken off when the lumber state gives the tree up.
    tree->SetIsLumberTarget(true);
    entity->Attributes().lumberTarget = tree;
    entity->ChangeState(EnumAIState::kLumber);
    return true;
}

void RoleFollowState::ExecuteAsFriend() {
    // A friend looks as far as its warning range, while the player takes only foes within attack
    // range and has to be steered to the rest.
    if (TryFight(*entity, entity->Attributes().warnRange)) return;
    const Ref<WarnPoint>& zone = LevelMgr::Instance()->warnPoint;
    const auto portal = EnemyTeleporter::Instance();
    // The march needs both the portal and the zone; without either the friend keeps its formation.
    if (portal && zone && zone->HasEnemyInWarnRange()) {
        entity->MoveTo(PositionOf(*portal), kForward);
    } else {
        KeepFormation();
    }
}

void RoleFollowState::KeepFormation() {
    const CharacterAttributes& own = entity->Attributes();
    // Computed anew each frame, so the friend follows a slot that moves.
    const Vec3 slot = LevelMgr::Instance()->CalcFriendFollowPos(own.bornPos, own.bornIndex);
    if (!HasArrivedAt(slot)) return entity->MoveTo(slot, Normalized(OnGround(slot - PositionOf(*entity))));
    // In its slot the friend turns to the common forward direction, so that the formation faces
    // one way.
    entity->SetForward(kForward);
    entity->StopMove();
    entity->UpdateForward();
}

void RoleLumberState::Execute() {
    AttackState::Execute();
    if (TryFight(*entity, entity->Attributes().attackRange)) return;
    Ref<Crock>& tree = entity->Attributes().lumberTarget;
    // The tree is tested first, because the distance test dereferences it.
    if (IsStanding(tree) && !HasWalkedAway(*entity, *tree)) return SteerAndStrike(*entity, *tree);
    if (tree) tree->SetIsLumberTarget(false);
    tree = nullptr;
    entity->ChangeState(EnumAIState::kFollow);
}

void RoleFightState::Execute() {
    AttackState::Execute();
    if (entity->IsPlayer()) return ExecuteAsPlayer();
    ExecuteAsFriend();
}

void RoleFightState::ExecuteAsPlayer() {
    // Paying work interrupts a fight only between swings.
    if (!entity->IsAttacking() && (TryRecruit(*entity) || TryBuild(*entity))) return;
    const Ref<AICharacter>& foe = entity->Attributes().fightTarget;
    if (!CanBeAttacked(foe) || HasWalkedAway(*entity, *foe)) return entity->ChangeState(EnumAIState::kFollow);
    SteerAndStrike(*entity, *foe);
}

void RoleFightState::ExecuteAsFriend() {
    // Between swings the friend may switch to another foe. If the search finds none, the old
    // target stays and is judged below.
    if (!entity->IsAttacking()) TryFight(*entity, entity->Attributes().warnRange);
    const Ref<AICharacter>& foe = entity->Attributes().fightTarget;
    if (!CanBeAttacked(foe)) return entity->ChangeState(EnumAIState::kFollow);
    Engage(PositionOf(*foe));
}

void RoleDeadState::RemoveBody() {
    if (!entity->IsPlayer()) DeadState::RemoveBody();
}
