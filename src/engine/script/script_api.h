#pragma once

#include <deque>
#include <initializer_list>
#include <new>
#include <typeindex>
#include <unordered_map>

#include "engine/script/bound_types.h"

namespace engine {

class ScriptApi;

// A `head` below is "Name", or "Name(first, second = 1)" to name the parameters and give their defaults. A
// function is a function pointer, a member pointer, or a lambda without captures; for a method, a function or
// lambda takes the object first.

/// Binds the members of a static class, which scripts see as a namespace.
class NamespaceBinder {
public:
    NamespaceBinder(ScriptApi& api, std::string name) : m_api(api), m_name(std::move(name)) {}

    template <class F>
    NamespaceBinder& Function(const char* head, F function) {
        return Add(head, Role::Call, detail::Wrap<void>(function));
    }

    template <class Get>
    NamespaceBinder& Property(const char* name, Get get) {
        return Add(name, Role::Getter, detail::Wrap<void>(get));
    }
    template <class Get, class Set>
    NamespaceBinder& Property(const char* name, Get get, Set set) {
        return Property(name, get).Add(name, Role::Setter, detail::Wrap<void>(set));
    }

    /// A variable of static storage; read only when it is const.
    template <class F>
    NamespaceBinder& Variable(const char* name, F* variable) {
        Add(name, Role::Getter, detail::MakeHostFunction<F&>(detail::VariableGetter<F>{variable}, false));
        if constexpr (!std::is_const_v<F>)
            Add(name, Role::Setter,
                detail::MakeHostFunction<void, F>(detail::VariableSetter<F>{variable}, false));
        return *this;
    }

private:
    using Role = detail::BoundFunction::Role;

    NamespaceBinder& Add(const char* head, Role role, const detail::HostFunction& function);

    ScriptApi& m_api;
    std::string m_name;
};

namespace detail {

/// The part of `ClassBinder` that is the same for every class.
class ClassBinderBase {
public:
    ClassBinderBase(ScriptApi& api, BoundType& type) : m_api(api), m_type(type) {}

    /// Goes on with the static members, which scripts reach as `Class::Member`.
    NamespaceBinder Statics() const;

protected:
    using Role = BoundFunction::Role;

    void Add(const char* head, Role role, const HostFunction& function);
    void AddNumber(const char* name, const ScriptTypeRef& type, const void* object, const void* number);
    void AddScript(const char* members);

    ScriptApi& m_api;
    BoundType& m_type;
};

}  // namespace detail

/// Binds the members of a class, a line for each.
template <class T>
class ClassBinder : public detail::ClassBinderBase {
public:
    using ClassBinderBase::ClassBinderBase;

    /// `make` answers a `T` for a value class and a `std::shared_ptr<T>` for a reference class. For an
    /// extensible class it takes the `T`, made already, and sets it up. `head` is only "(first, second)".
    template <class F>
    ClassBinder& Constructor(F make, const char* head = "") {
        Add(head, Role::Constructor, detail::Wrap<T>(make));
        return *this;
    }

    template <class F>
    ClassBinder& Method(const char* head, F method) {
        Add(head, Role::Call, detail::Wrap<T>(method));
        return *this;
    }

    /// Read only; `get` may also point to a field.
    template <class Get>
    ClassBinder& Property(const char* name, Get get) {
        Add(name, Role::Getter, detail::Wrap<T>(get));
        return *this;
    }
    template <class Get, class Set>
    ClassBinder& Property(const char* name, Get get, Set set) {
        Add(name, Role::Setter, detail::Wrap<T>(set));
        return Property(name, get);
    }

    template <class F, class Owner>
    ClassBinder& Field(const char* name, F Owner::*field) {
        if constexpr (std::is_arithmetic_v<F> && std::is_trivially_copyable_v<T> &&
                      std::is_default_constructible_v<T>) {
            if (m_type.kind == detail::BoundType::Kind::Value) {
                const T sample{};
                AddNumber(name, Marshal<F>::kType, &sample, &(sample.*field));
                return *this;
            }
        }
        Add(name, Role::Setter,
            detail::MakeHostFunction<void, T&, F>(detail::FieldSetter<T, F, Owner>{field}, false));
        return Property(name, field);
    }

    /// Adds members, written in script, to the script class of an extensible type.
    ClassBinder& Script(const char* members) {
        AddScript(members);
        return *this;
    }

    /// Lets a reference class be returned by value: the script then owns a copy.
    ClassBinder& Copyable() {
        m_type.clone = [](const void* from) -> std::shared_ptr<void> {
            return std::make_shared<T>(*static_cast<const T*>(from));
        };
        return *this;
    }

    /// Lets the JSON mappers and database rows fill script fields of this value class.
    ClassBinder& Reflected(const TypeInfo& type) {
        m_type.reflection = &type;
        return *this;
    }
};

/// Everything that scripts can reach: a description, made once, that the compiler and every domain install.
/// Types and members may be listed in any order. docs/scripting.md tells how C++ types cross.
class ScriptApi {
public:
    /// Has the class `Object`, the base of all scene objects and components.
    ScriptApi();
    ScriptApi(const ScriptApi&) = delete;
    ScriptApi& operator=(const ScriptApi&) = delete;

    /// The empty name is the global namespace.
    NamespaceBinder Namespace(std::string name) { return {*this, std::move(name)}; }

    /// A class that scripts hold by handle. It has the members of `Base`, which is bound too.
    template <class T, class Base = std::conditional_t<std::is_base_of_v<Object, T>, Object, void>>
    ClassBinder<T> Class(const char* name) {
        detail::BoundType& type = AddType<T, Base>(name, Kind::Reference);
        if constexpr (!std::is_base_of_v<Object, T>) DescribeShared<T>(type);
        return {*this, type};
    }

    /// A class that scripts copy, as they do numbers.
    template <class T>
    ClassBinder<T> ValueClass(const char* name) {
        detail::BoundType& type = AddType<T, void>(name, Kind::Value);
        type.size = sizeof(T);
        type.construct = [](void* memory) { new (memory) T(); };
        type.destroy = [](void* value) { static_cast<T*>(value)->~T(); };
        type.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
        type.toValue = [](const HostPointer& value) { return Value::Of(*static_cast<T*>(value.address)); };
        type.fromValue = [](const Value& value) {
            return HostPointer{const_cast<T*>(value.TryGet<T>()), &typeid(T)};
        };
        return {*this, type};
    }

    /// A host base type that script classes extend. Scripts get an abstract class of that name, whose members
    /// call the ones bound here on the object's `Adaptor`. Bind an overridable operation as a qualified call,
    /// `self.T::Operation()`: it is what an override reaches when it calls its base.
    template <class T, class Adaptor, class Base = void>
    ClassBinder<T> Extensible(const char* name) {
        return {*this, AddAdapted<T, Adaptor, Base>(name, Kind::Extensible)};
    }

    /// A host interface that script classes implement, by naming it and having methods of the right names.
    template <class T, class Adaptor>
    void Interface(const char* name) {
        AddAdapted<T, Adaptor, void>(name, Kind::Interface);
    }

    template <class E>
    void Enum(const char* name, std::initializer_list<std::pair<const char*, E>> members) {
        std::vector<EnumMember>& listed = AddType(name, Kind::Enum, typeid(E)).enumMembers;
        for (const auto& [member, value] : members) listed.push_back({member, static_cast<int32_t>(value)});
    }
    /// Takes the members from the enumeration's `TypeOf`.
    template <class E>
    void Enum(const char* name, const TypeInfo& described) {
        const std::span<const EnumMember> members = described.EnumMembers();
        AddType(name, Kind::Enum, typeid(E)).enumMembers.assign(members.begin(), members.end());
    }

    /// Names a delegate shape. All delegates that look the same to a script share the one name.
    template <class Signature>
    void Callback(const char* name) {
        m_callbacks.push_back({name, &Marshal<std::function<Signature>>::kType});
    }

    const std::deque<detail::BoundType>& Types() const { return m_types; }
    const std::vector<detail::BoundCallback>& Callbacks() const { return m_callbacks; }
    /// Each with the name of its namespace.
    const std::vector<std::pair<std::string, detail::BoundFunction>>& Functions() const {
        return m_functions;
    }

    /// Null when the type is not bound.
    const detail::BoundType* Find(const std::type_info& type) const;
    /// Throws `InvalidOperationError` when it is not.
    const detail::BoundType& Get(const std::type_info& type) const;
    const detail::BoundType* BaseOf(const detail::BoundType& type) const;
    bool IsKindOf(const detail::BoundType& type, const detail::BoundType& ancestor) const;
    /// The same object as a `to`, or null when it is none.
    void* Convert(void* address, const detail::BoundType& from, const std::type_info& to) const;

private:
    friend class NamespaceBinder;
    using Kind = detail::BoundType::Kind;

    detail::BoundType& AddType(const char* name, Kind kind, const std::type_info& type);

    template <class T, class Base>
    detail::BoundType& AddType(const char* name, Kind kind) {
        detail::BoundType& type = AddType(name, kind, typeid(T));
        if constexpr (!std::is_void_v<Base>) {
            type.base = &typeid(Base);
            type.toBase = [](void* self) -> void* { return static_cast<Base*>(static_cast<T*>(self)); };
            if constexpr (std::is_polymorphic_v<Base>)
                type.fromBase = [](void* base) -> void* {
                    return dynamic_cast<T*>(static_cast<Base*>(base));
                };
        }
        return type;
    }

    template <class T>
    static void DescribeShared(detail::BoundType& type) {
        type.toValue = [](const HostPointer& self) {
            return Value::Of(std::shared_ptr<T>(self.tenure.owner, static_cast<T*>(self.address)));
        };
        type.fromValue = [](const Value& value) {
            const auto* shared = value.TryGet<std::shared_ptr<T>>();
            return shared ? HostPointer{shared->get(), &typeid(T), {{}, *shared}} : HostPointer{};
        };
    }

    template <class T, class Adaptor, class Base>
    detail::BoundType& AddAdapted(const char* name, Kind kind) {
        detail::BoundType& type = AddType<T, Base>(name, kind);
        DescribeShared<T>(type);
        type.toAdaptor = [](void* self) { return dynamic_cast<ScriptAdaptor*>(static_cast<T*>(self)); };
        type.adapt = []() -> detail::BoundType::Adapted {
            const auto adaptor = std::make_shared<Adaptor>();
            return {std::shared_ptr<T>(adaptor), adaptor.get()};
        };
        return type;
    }

    std::deque<detail::BoundType> m_types;
    std::unordered_map<std::type_index, const detail::BoundType*> m_byType;
    std::vector<detail::BoundCallback> m_callbacks;
    std::vector<std::pair<std::string, detail::BoundFunction>> m_functions;
};

}  // namespace engine
