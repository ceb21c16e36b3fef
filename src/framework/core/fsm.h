#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/time.h"

/// A state of an `FSMMachine`. Overrides of `Enter`, `Execute` and `Exit` call these.
template <class TOwner, class TStateId>
class FSMState {
public:
    virtual ~FSMState() = default;

    virtual TStateId StateID() const { throw engine::ArgumentError("State ID not spicified in child class"); }
    virtual void Enter() { _curTime = 0; }
    virtual void Execute() { _curTime += engine::Time::Delta(); }
    virtual void Exit() { _curTime = 0; }

    void RegisterState(TOwner& owner) { entity = &owner; }

    TOwner* entity = nullptr;  ///< The owner of the machine, which outlives its states.
    float _curTime = 0;        ///< Seconds of game time since the state was entered.
};

/// A finite-state machine that its owner steps once a frame. A state may change the machine's state from any
/// of its operations. Main thread only.
template <class TOwner, class TStateId>
class FSMMachine {
public:
    using State = FSMState<TOwner, TStateId>;
    using StatePtr = std::shared_ptr<State>;

    explicit FSMMachine(TOwner& owner) : m_owner(&owner) {}
    virtual ~FSMMachine() = default;

    /// Throws `ArgumentError` when the state's id is taken.
    StatePtr RegisterState(StatePtr state) {
        if (!state) return state;
        if (!m_stateDic.emplace(state->StateID(), state).second) {
            throw engine::ArgumentError("A state with the same id is registered already");
        }
        state->RegisterState(*m_owner);
        return state;
    }

    void UnregisterState(const StatePtr& state) {
        if (state) m_stateDic.erase(state->StateID());
    }

    /// Throws `ArgumentError` for an id that is not registered.
    StatePtr GetState(TStateId stateID) const {
        const auto found = m_stateDic.find(stateID);
        if (found == m_stateDic.end()) {
            throw engine::ArgumentError("There is no State assiciated with that definition");
        }
        return found->second;
    }

    /// Leaves the current state and enters the new one, unless they are the same. Either may be none.
    void ChangeState(StatePtr newState) {
        if (newState == m_currentState) return;
        m_previousState = m_currentState;
        Call(m_currentState, &State::Exit);
        SetCurrentState(std::move(newState));
    }

    StatePtr ChangeState(TStateId stateID) {
        StatePtr state = GetState(stateID);
        ChangeState(state);
        return state;
    }

    void RevertToPreviousState() {
        if (m_previousState) ChangeState(m_previousState);
    }

    /// Enters the state without leaving the old one or remembering it.
    void SetCurrentState(StatePtr currentState) {
        m_currentState = std::move(currentState);
        Call(m_currentState, &State::Enter);
    }

    /// While a global state is set, it runs in place of the current one.
    void SetGlobalState(StatePtr globalState) {
        m_globalState = std::move(globalState);
        GlobalStateEnter();
    }

    void GlobalStateEnter() { Call(m_globalState, &State::Enter); }

    TStateId GetCurrentState() const { return m_currentState ? m_currentState->StateID() : TStateId(); }
    /// The current state's id when there was none before it.
    TStateId GetPreState() const { return m_previousState ? m_previousState->StateID() : GetCurrentState(); }

    void FSMUpdate() { Call(m_globalState ? m_globalState : m_currentState, &State::Execute); }

protected:
    TOwner* m_owner;

private:
    /// Holds on to the state, which may unregister and replace itself during the call.
    static void Call(const StatePtr& state, void (State::*operation)()) {
        if (state) std::invoke(operation, StatePtr(state));
    }

    StatePtr m_currentState;
    StatePtr m_previousState;
    StatePtr m_globalState;
    std::map<TStateId, StatePtr> m_stateDic;
};
