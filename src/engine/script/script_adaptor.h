#pragma once

#include <optional>
#include <string>

#include "engine/script/marshal.h"

namespace engine {

/// One operation that an adaptor forwards, found on the script class by its name and its parameter count.
class ScriptOverride {
public:
    /// An operation that the host implements is `Guarded`: a call that re-enters it goes to the host's.
    enum Reentry { Guarded, Free };

    explicit ScriptOverride(const char* name, Reentry reentry = Guarded) : m_name(name), m_reentry(reentry) {}

    const char* Name() const { return m_name; }

private:
    friend class ScriptAdaptor;

    const char* m_name;
    const detail::Signature* m_method = nullptr;
    Reentry m_reentry;
    bool m_lookedUp = false;
    bool m_running = false;
};

/// Base of the host-side object of a script object. An adaptor derives from a host type and from this, and
/// forwards that type's virtual operations to the script's methods of the same names. The script object owns
/// its adaptor, and a host pointer to the adaptor keeps both alive.
class ScriptAdaptor {
public:
    ScriptAdaptor() = default;
    virtual ~ScriptAdaptor() = default;
    ScriptAdaptor(const ScriptAdaptor&) = delete;
    ScriptAdaptor& operator=(const ScriptAdaptor&) = delete;

    /// The script object.
    ScriptObject ILInstance() const;
    /// What the script's `ToString` answers, else the full name of its class.
    std::string ToString() const { return ILInstance().ToString(); }

    /// For an adaptor that something else owns, such as a component: it then owns its script object.
    void Adopt(ScriptObject instance);

protected:
    /// Calls the script's override. False when there is none, or the call re-enters: the host's turn.
    template <class... Args>
    bool Forward(ScriptOverride& operation, Args&&... arguments) {
        if (!IsOverridden(operation, sizeof...(Args))) return false;
        Invoke<void, Args...>(operation, arguments...);
        return true;
    }

    /// The same for an operation with a result.
    template <class R, class... Args>
    std::optional<R> Ask(ScriptOverride& operation, Args&&... arguments) {
        if (!IsOverridden(operation, sizeof...(Args))) return std::nullopt;
        return Invoke<R, Args...>(operation, arguments...);
    }

    bool IsOverridden(ScriptOverride& operation, size_t parameterCount) const;

private:
    friend class detail::Runtime;

    /// Lowers the re-entry flag however the call ends.
    struct Running {
        explicit Running(ScriptOverride& operation) : flag(operation.m_running) {
            flag = operation.m_reentry == ScriptOverride::Guarded;
        }
        ~Running() { flag = false; }

        bool& flag;
    };

    template <class R, class... Args>
    R Invoke(ScriptOverride& operation, const std::remove_reference_t<Args>&... arguments) {
        // The call holds the script object, and with it this adaptor, until after the flag is lowered.
        ScriptCall call(*operation.m_method, m_instance);
        const Running running(operation);
        return detail::CallScript<R, Args...>(call, arguments...);
    }

    const detail::Shape* m_shape = nullptr;
    void* m_instance = nullptr;
    ScriptObject m_adopted;
};

}  // namespace engine
