#pragma once

#include "engine/core/type_builder.h"
#include "framework/core/fsm.h"

class AICharacter;

enum class EnumAIType {
    kNone,
    kRole,  ///< The player and the friend soldiers.
    kEnemy,
};

enum class EnumAIState { kNone, kFree, kFollow, kLumber, kBuild, kRecruit, kFight, kDead };

void Describe(engine::EnumBuilder<EnumAIType>& type);

/// A state of a character, which is its `entity`.
class AIState : public FSMState<AICharacter, EnumAIState> {};

/// A character's state machine.
class AIBase : public FSMMachine<AICharacter, EnumAIState> {
public:
    using FSMMachine::FSMMachine;

    AICharacter& Character() const { return *m_owner; }

    virtual void Update() { FSMUpdate(); }
    /// Applies the hit of the current state, at the moment the swing lands.
    virtual void OnAttackDamage() {}
    /// The character is being destroyed.
    virtual void OnRemoved() {}
};
