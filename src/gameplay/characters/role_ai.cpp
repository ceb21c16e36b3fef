/*
 * Registers the role's states and carries out the hit moment of an attack according to the state
 * it falls in. Fighting and chopping share one scheme: a role that hits several targets searches
 * its reach afresh, and any other hits the single target its state has stored. The building and
 * recruiting states are also kept by their own type, since this class calls methods on them that
 * the common state interface is not used for.
 */
#include "gameplay/characters/role_ai.h"

#include "engine/core/random.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/characters/role_states.h"
#include "gameplay/characters/spending_states.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/pickups/crock.h"
#include "gameplay/util/placement.h"

using namespace engine;

namespace {

/// Takes up to `count` random targets out of the list, and hits each.
template <class T, class Hit>
void HitAtRandom(RefList<T>& targets, int count, Hit hit) {
    // A count of 3 with 5 targets hits three different ones; with 2 targets it hits both and
    // stops.
    for (; count > 0 && !targets.empty(); --count) {
        const auto picked = targets.begin() + Random::Shared().Range(0, static_cast<int>(targets.size()));
        T& target = **picked;
        // Erased before the hit, so that no target is picked twice. The reference is to the target
        // itself and not to its place in the list, so it outlasts the erasure.
        targets.erase(picked);
        hit(target);
    }
}

}  // namespace

RoleAI::RoleAI(AICharacter& character)
    : AIBase(character),
      m_build(std::make_shared<RoleBuildState>()),
      m_recruit(std::make_shared<RoleRecruitState>()) {
    RegisterState(std::make_shared<RoleFreeState>());
    RegisterState(std::make_shared<RoleFollowState>());
    RegisterState(std::make_shared<RoleLumberState>());
    RegisterState(m_build);
    RegisterState(m_recruit);
    RegisterState(std::make_shared<RoleFightState>());
    RegisterState(std::make_shared<RoleDeadState>());
    ChangeState(EnumAIState::kFree);
}

void RoleAI::OnAttackDamage() {
    switch (GetCurrentState()) {
        case EnumAIState::kFight: HitFoes(); break;
        case EnumAIState::kLumber: ChopTrees(); break;
        case EnumAIState::kRecruit:
            Vibrate();
            m_recruit->RecruitSoldier();
            break;
        default: break;
    }
}

// Both states are silenced, whichever of them is current.
void RoleAI::OnRemoved() {
    m_build->Silence();
    m_recruit->Silence();
}

void RoleAI::HitFoes() {
    const CharacterAttributes& own = Character().Attributes();
    const auto hit = [&](AICharacter& foe) {
        Vibrate();
        foe.TakeDamage(own.attackDamage);
    };
    // The stored target plays no part here: the search fills the list with what is in reach at
    // this moment, and the stored target is hit only if it is drawn.
    if (own.onceAttackCount > 1) {
        LevelMgr::Instance()->FindAttackEnemies(Character(), own.attackRange, m_enemies);
        // The list is used up by the draw, so it holds only the targets that were not hit
        // afterwards.
        HitAtRandom(m_enemies, own.onceAttackCount, hit);
    } else if (CanBeAttacked(own.fightTarget) && Character().IsInAttackRange(PositionOf(*own.fightTarget))) {
        hit(*own.fightTarget);
    }
}

void RoleAI::ChopTrees() {
    const CharacterAttributes& own = Character().Attributes();
    const auto chop = [&](Crock& tree) {
        Vibrate();
        tree.TakeDamage(Character(), own.attackDamage);
    };
    if (own.onceAttackCount > 1) {
        LevelMgr::Instance()->FindAttackCrocks(Character(), own.attackRange, m_crocks);
        // The tree may have fallen, or the role moved off, since the swing began.
        HitAtRandom(m_crocks, own.onceAttackCount, chop);
    } else if (IsStanding(own.lumberTarget) && Character().IsInAttackRange(PositionOf(*own.lumberTarget))) {
        chop(*own.lumberTarget);
    }
}

void RoleAI::Vibrate() const {
    if (Character().IsPlayer()) LevelMgr::Shake();
}
