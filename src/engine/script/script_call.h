#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/script/script_slot.h"

namespace AngelScript {
class asIScriptContext;
class asIScriptFunction;
class asIScriptGeneric;
}  // namespace AngelScript

namespace engine {

namespace detail {
class Runtime;
struct Signature;
}  // namespace detail

/// A call from a script to the host, as the host function sees it.
class HostCall {
public:
    /// With a `self`, that is argument 0. A constructor has `isConstructor` and builds it as its result. Each
    /// output starts as its type's default, so what the host leaves unwritten reaches the caller as that.
    HostCall(AngelScript::asIScriptGeneric& frame, const detail::Signature& signature,
             const detail::Shape* self, bool isConstructor);

    ScriptSlot Argument(size_t index) const;
    /// Ask once, when the result is at hand. What is lent to it lives as long as argument 0.
    ScriptSlot Result();

private:
    /// The parameter at that place in the script's declaration.
    ScriptSlot Parameter(unsigned position) const;

    AngelScript::asIScriptGeneric& m_frame;
    const detail::Signature& m_signature;
    const detail::Shape* m_self;
    bool m_isConstructor;
    Tenure m_lender;
};

/// One call from the host to a script: write the arguments, run it, read the result. It keeps the domain
/// alive, and what is lent to the arguments is withdrawn when it ends. Main thread only.
class ScriptCall {
public:
    /// `self` is the script object of a method, else null.
    ScriptCall(const detail::Signature& function, void* self);
    /// Calls the function that `function` holds.
    explicit ScriptCall(const ScriptObject& function);
    ~ScriptCall();
    ScriptCall(const ScriptCall&) = delete;
    ScriptCall& operator=(const ScriptCall&) = delete;

    /// The arguments are asked for in order, each once.
    ScriptSlot NextArgument();
    /// Throws `ScriptError` when the script fails.
    void Run();
    ScriptSlot Result() const;

    /// All three steps, with values. A function without a result gives none.
    Value Run(std::span<const Value> arguments);

private:
    static constexpr size_t kMaxArguments = 12;

    void PassArgument(unsigned index);

    const detail::Signature& m_signature;
    AngelScript::asIScriptFunction* m_function;
    void* m_self;
    std::shared_ptr<detail::Runtime> m_keepAlive;
    AngelScript::asIScriptContext* m_context = nullptr;
    void* m_arguments[kMaxArguments];
    size_t m_argumentCount = 0;
    std::optional<Object> m_loan;
    Tenure m_lender;
};

}  // namespace engine
