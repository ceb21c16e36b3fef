#pragma once

// What a `ScriptApi` is made of: plain records, from which each domain installs its bindings.

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/script/script_adaptor.h"

namespace engine::detail {

/// A function pointer or a member pointer, with the code that calls it. That code is shared by all of one
/// signature.
struct HostFunction {
    /// The parameters of a method begin with the object.
    const ScriptTypeRef* signature = nullptr;
    bool keepsSelfUnchanged = false;
    void (*call)(const HostFunction&, HostCall&) = nullptr;
    std::array<uintptr_t, 2> pointer{};
};

template <class R, class... Args, class Pointer>
HostFunction MakeHostFunction(Pointer pointer, bool keepsSelfUnchanged) {
    HostFunction function{&kSignature<R, Args...>, keepsSelfUnchanged};
    function.call = [](const HostFunction& self, HostCall& call) {
        Pointer stored;
        std::memcpy(&stored, self.pointer.data(), sizeof stored);
        CallHost<R, Args...>(stored, call, std::index_sequence_for<Args...>());
    };
    std::memcpy(function.pointer.data(), &pointer, sizeof pointer);
    return function;
}

template <class First = int&, class...>
inline constexpr bool kFirstIsUnchanged =
    !std::is_reference_v<First> || std::is_const_v<std::remove_reference_t<First>>;

// `Self` is the bound class, which may have inherited the member.
template <class Self, class R, class... Args>
HostFunction Wrap(R (*function)(Args...)) {
    return MakeHostFunction<R, Args...>(function, kFirstIsUnchanged<Args...>);
}
template <class Self, class R, class Owner, class... Args>
HostFunction Wrap(R (Owner::*method)(Args...)) {
    return MakeHostFunction<R, Self&, Args...>(method, false);
}
template <class Self, class R, class Owner, class... Args>
HostFunction Wrap(R (Owner::*method)(Args...) const) {
    return MakeHostFunction<R, Self&, Args...>(method, true);
}
template <class Self, class F, class Owner>
requires std::is_object_v<F> HostFunction Wrap(F Owner::*field) {
    return MakeHostFunction<F&, Self&>(field, true);
}
template <class Self, class Lambda>
requires std::is_class_v<Lambda> HostFunction Wrap(Lambda lambda) {
    return Wrap<Self>(+lambda);
}

template <class Self, class F, class Owner>
struct FieldSetter {
    void operator()(Self& self, F value) const { self.*field = std::move(value); }

    F Owner::*field;
};

template <class F>
struct VariableGetter {
    F& operator()() const { return *variable; }

    F* variable;
};

template <class F>
struct VariableSetter {
    void operator()(F value) const { *variable = std::move(value); }

    F* variable;
};

struct BoundFunction {
    enum class Role { Call, Getter, Setter, Constructor };

    /// "Name", or "Name(first, second = 1)" to name the parameters and give their defaults.
    std::string head;
    Role role;
    HostFunction function;
};

/// A number inside a value class, which scripts reach in place.
struct BoundNumber {
    std::string name;
    const ScriptTypeRef* type;
    int offset;
};

struct BoundType {
    enum class Kind { Enum, Value, Reference, Extensible, Interface };

    /// A new adaptor, seen as the bound type.
    struct Adapted {
        std::shared_ptr<void> host;
        ScriptAdaptor* adaptor;
    };

    /// Whether script objects stand for it, through adaptors.
    bool IsAdapted() const { return kind == Kind::Extensible || kind == Kind::Interface; }

    std::string name;
    Kind kind;
    const std::type_info* type;
    std::vector<BoundFunction> members;
    std::vector<BoundNumber> numbers;
    std::vector<EnumMember> enumMembers;
    /// Members of an extensible class that are written in script.
    std::string scriptMembers;
    const TypeInfo* reflection = nullptr;

    const std::type_info* base = nullptr;
    void* (*toBase)(void*) = nullptr;
    /// Null for an object of another class.
    void* (*fromBase)(void*) = nullptr;

    size_t size = 0;
    void (*construct)(void*) = nullptr;
    void (*destroy)(void*) = nullptr;
    void (*assign)(void* to, const void* from) = nullptr;
    std::shared_ptr<void> (*clone)(const void*) = nullptr;

    /// The forms in which host code puts it into a `Value`: a copy of a value class, else a shared pointer.
    Value (*toValue)(const HostPointer&) = nullptr;
    HostPointer (*fromValue)(const Value&) = nullptr;

    Adapted (*adapt)() = nullptr;
    ScriptAdaptor* (*toAdaptor)(void*) = nullptr;
};

struct BoundCallback {
    std::string name;
    const ScriptTypeRef* signature;
};

}  // namespace engine::detail
