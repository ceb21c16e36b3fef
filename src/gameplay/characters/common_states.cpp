/*
 * Supplies the steps that the states of both sides build on. Walking and attacking states differ
 * in the stopping distance they give the agent on entry, and later checks of arrival read that
 * distance back. Dying runs in two stages: Enter takes the character out of play and starts the
 * fall, and Execute counts the delay from the moment the fall's callback noted.
 */
#include "gameplay/characters/common_states.h"

#include "engine/navigation/nav_agent.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/characters/ani_names.h"
#include "gameplay/characters/ani_wrapper.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/util/placement.h"

using namespace engine;

namespace {

constexpr float kArrivalDistance = 0.1f;

}  // namespace

void FreeState::Exit() {
    AIState::Exit();
    entity->EnableAxe();
}

void FollowState::Enter() {
    AIState::Enter();
    entity->Agent().SetStoppingDistance(kArrivalDistance);
}

bool FollowState::HasArrivedAt(const Vec3& place) const {
    return glm::length(OnGround(place - PositionOf(*entity))) <= entity->Agent().StoppingDistance();
}

void AttackState::Enter() {
    AIState::Enter();
    entity->Agent().SetStoppingDistance(entity->Attributes().attackRange);
}

void AttackState::Engage(const Vec3& target) {
    if (entity->IsInAttackRange(target)) {
        StandAndStrike(target);
    } else {
        entity->MoveTo(target, entity->GetTransform().Forward());
    }
}

void AttackState::StandAndStrike(const Vec3& target) {
    entity->StopMove();
    entity->StartAttack(target);
    entity->UpdateForward();
}

void DeadState::Enter() {
    AIState::Enter();
    // An end time from an earlier death would let Execute remove the body at once.
    m_deadFinishTime.reset();
    entity->UseDeadMaterial();
    if (const auto level = LevelMgr::Instance()) level->RemoveCharacter(entity);
    entity->DisableAxe();
    entity->Agent().SetEnabled(false);
    if (!entity->aniWrapper) return;
    // The model keeps the callback, and may outlive the state machine.
    entity->aniWrapper->Play(AniNames::kDead, 0.f, [self = Ref(this)] {
        if (self) self->m_deadFinishTime = self->_curTime;
    });
}

void DeadState::Execute() {
    AIState::Execute();
    // Until the callback has set the end time, the body stays. A fall that ends at 1.5 with a
    // delay of 2 has its body removed at 3.5.
    if (m_deadFinishTime && _curTime - *m_deadFinishTime >= LevelMgr::Instance()->deadDelayTime) RemoveBody();
}

void DeadState::RemoveBody() {
    Destroy(entity->Owner());
}
