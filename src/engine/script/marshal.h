#pragma once

// How each C++ type crosses to scripts and back. All real work is in `ScriptSlot`, so that these templates
// stay cheap to compile.

#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/script/script_call.h"

namespace engine {

/// Names a C++ type's counterpart, to be looked up when bindings are installed.
struct ScriptTypeRef {
    enum class Form { Builtin, Text, Bound, List, Function, AnyValue, In, Out };

    Form form;
    const char* builtin = nullptr;
    const std::type_info* bound = nullptr;
    /// The element of a list; the result and then the parameters of a function.
    std::span<const ScriptTypeRef* const> parts;
};

/// Gives `kType`, `Read(slot)` and `Write(slot, value)`. This general form is that of a bound class.
template <class T>
struct Marshal {
    static_assert(std::is_class_v<T>, "Scripts have no counterpart of this type");
    static constexpr ScriptTypeRef kType{ScriptTypeRef::Form::Bound, nullptr, &typeid(T)};

    static T& Read(const ScriptSlot& slot) { return *static_cast<T*>(slot.ReadHost(typeid(T))); }
    static void Write(const ScriptSlot& slot, const T& value) {
        if constexpr (std::is_base_of_v<Object, T>) {
            Lend(slot, &value);
        } else {
            slot.CopyHost(&value, typeid(T));
        }
    }
    static void Lend(const ScriptSlot& slot, const T* value) {
        if constexpr (std::is_base_of_v<Object, T>) {
            slot.WriteHost({const_cast<T*>(value), &typeid(T), {AnyRef(value), nullptr}});
        } else {
            slot.LendHost(value, typeid(T));
        }
    }
};

template <class T>
using MarshalOf = Marshal<std::remove_cvref_t<T>>;

/// Writes a value that was declared as `T`: an object of a reference class is lent when that is a reference.
template <class T>
void WriteSlot(const ScriptSlot& slot, const std::remove_reference_t<T>& value) {
    if constexpr (std::is_lvalue_reference_v<T> && requires { &MarshalOf<T>::Lend; }) {
        MarshalOf<T>::Lend(slot, &value);
    } else {
        MarshalOf<T>::Write(slot, value);
    }
}

namespace detail {

template <class T>
constexpr const char* NumberName() {
    constexpr const char* kSigned[] = {"int8", "int16", "int", "int64"};
    constexpr const char* kUnsigned[] = {"uint8", "uint16", "uint", "uint64"};
    if (std::is_same_v<T, bool>) return "bool";
    if (std::is_floating_point_v<T>) return sizeof(T) == sizeof(float) ? "float" : "double";
    return (std::is_signed_v<T> ? kSigned : kUnsigned)[std::bit_width(sizeof(T)) - 1];
}

template <class R, class... Args>
inline constexpr const ScriptTypeRef* kSignatureParts[] = {&MarshalOf<R>::kType, &MarshalOf<Args>::kType...};

template <class R, class... Args>
inline constexpr ScriptTypeRef kSignature{ScriptTypeRef::Form::Function, nullptr, nullptr,
                                          kSignatureParts<R, Args...>};

template <class R>
void WriteResult(HostCall& call, const std::remove_reference_t<R>& result) {
    WriteSlot<R>(call.Result(), result);
}

template <class R, class... Args, class F, size_t... I>
void CallHost(const F& function, HostCall& call, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        std::invoke(function, MarshalOf<Args>::Read(call.Argument(I))...);
    } else {
        // The result may refer to an argument, so it is written while those still exist.
        WriteResult<R>(call, std::invoke(function, MarshalOf<Args>::Read(call.Argument(I))...));
    }
}

template <class R, class... Args>
R CallScript(ScriptCall& call, const std::remove_reference_t<Args>&... arguments) {
    (WriteSlot<Args>(call.NextArgument(), arguments), ...);
    call.Run();
    if constexpr (!std::is_void_v<R>) return MarshalOf<R>::Read(call.Result());
}

/// Two ids are equal when they stand for one script function on one object.
DelegateId IdOfFunction(const ScriptObject& function);

template <class R, class... Args>
struct ScriptCallback {
    R operator()(Args... arguments) const {
        ScriptCall call(function);
        return CallScript<R, Args...>(call, arguments...);
    }

    ScriptObject function;
};

template <class R, class... Args, class F>
void WriteCallback(const ScriptSlot& slot, const F& callback, const ScriptCallback<R, Args...>* origin) {
    if (!callback) return slot.WriteValue({});
    if (origin && slot.TryWriteValue(Value::Of(origin->function))) return;
    slot.WriteFunction([callback](HostCall& call) {
        CallHost<R, Args...>(callback, call, std::index_sequence_for<Args...>());
    });
}

}  // namespace detail

template <>
struct Marshal<void> {
    static constexpr ScriptTypeRef kType{ScriptTypeRef::Form::Builtin, "void"};
};

template <class T>
requires std::is_arithmetic_v<T>
struct Marshal<T> {
    static constexpr ScriptTypeRef kType{ScriptTypeRef::Form::Builtin, detail::NumberName<T>()};

    static T Read(const ScriptSlot& slot) {
        if constexpr (std::is_same_v<T, bool>) {
            return slot.ReadBool();
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(slot.ReadReal());
        } else {
            return static_cast<T>(slot.ReadInteger());
        }
    }
    static void Write(const ScriptSlot& slot, T value) {
        if constexpr (std::is_same_v<T, bool>) {
            slot.WriteBool(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            slot.WriteReal(value);
        } else {
            slot.WriteInteger(static_cast<int64_t>(value));
        }
    }
};

template <class T>
requires std::is_enum_v<T>
struct Marshal<T> {
    static constexpr ScriptTypeRef kType{ScriptTypeRef::Form::Bound, nullptr, &typeid(T)};

    static T Read(const ScriptSlot& slot) { return static_cast<T>(slot.ReadEnum()); }
    static void Write(const ScriptSlot& slot, T value) { slot.WriteInteger(static_cast<int64_t>(value)); }
};

template <>
struct Marshal<std::string> {
    static constexpr ScriptTypeRef kType{ScriptTypeRef::Form::Text};

    static const std::string& Read(const ScriptSlot& slot) { return slot.ReadText(); }
    static void Write(const ScriptSlot& slot, std::string_view text) { slot.WriteText(text); }
};

template <>
struct Marshal<std::string_view> : Marshal<std::string> {};

template <>
struct Marshal<const char*> {
    static constexpr ScriptTypeRef kType{ScriptTypeRef::Form::Text};

    static void Write(const ScriptSlot& slot, const char* text) { slot.WriteText(text); }
};

template <>
struct Marshal<ScriptDictionary> {
    static constexpr ScriptTypeRef kType{ScriptTypeRef::Form::Builtin, "const dictionary@"};

    static ScriptDictionary Read(const ScriptSlot& slot) { return slot.ReadEntries(); }
};

template <>
struct Marshal<Value> {
    static constexpr ScriptTypeRef kType{ScriptTypeRef::Form::AnyValue};

    static Value Read(const ScriptSlot& slot) { return slot.ReadValue(); }
    static void Write(const ScriptSlot& slot, const Value& value) { slot.WriteValue(value); }
};

template <>
struct Marshal<ScriptObject> {
    static constexpr ScriptTypeRef kType{ScriptTypeRef::Form::AnyValue};

    static ScriptObject Read(const ScriptSlot& slot) { return slot.ReadObject(); }
    static void Write(const ScriptSlot& slot, const ScriptObject& object) { slot.WriteObject(object); }
};

template <>
struct Marshal<ScriptIn> {
    static constexpr ScriptTypeRef kType{ScriptTypeRef::Form::In};

    static ScriptIn Read(const ScriptSlot& slot) { return {slot}; }
};

template <>
struct Marshal<ScriptOut> {
    static constexpr ScriptTypeRef kType{ScriptTypeRef::Form::Out};

    static ScriptOut Read(const ScriptSlot& slot) { return {slot}; }
};

/// Scripts pass `typeof<T>()`.
template <>
struct Marshal<TypeInfo> {
    static constexpr ScriptTypeRef kType{ScriptTypeRef::Form::In};

    static const TypeInfo& Read(const ScriptSlot& slot) { return slot.NamedType(); }
};

template <class T>
struct Marshal<T*> {
    static constexpr ScriptTypeRef kType = MarshalOf<T>::kType;

    static T* Read(const ScriptSlot& slot) { return static_cast<T*>(slot.ReadHostOrNull(typeid(T))); }
    static void Write(const ScriptSlot& slot, const T* value) { MarshalOf<T>::Lend(slot, value); }
};

template <class T>
struct Marshal<Ref<T>> {
    static constexpr ScriptTypeRef kType = Marshal<T>::kType;

    static Ref<T> Read(const ScriptSlot& slot) { return Marshal<T*>::Read(slot); }
    static void Write(const ScriptSlot& slot, const Ref<T>& value) { Marshal<T>::Lend(slot, value.Get()); }
};

template <class T>
struct Marshal<std::shared_ptr<T>> {
    using Mutable = std::remove_const_t<T>;
    static constexpr ScriptTypeRef kType = Marshal<Mutable>::kType;

    static std::shared_ptr<T> Read(const ScriptSlot& slot) {
        return std::static_pointer_cast<T>(slot.ReadSharedHost(typeid(T)));
    }
    static void Write(const ScriptSlot& slot, const std::shared_ptr<T>& value) {
        auto* address = const_cast<Mutable*>(value.get());
        slot.WriteHost({address, &typeid(T), {{}, std::shared_ptr<void>(value, address)}});
    }
};

/// None is a null handle; for a number, a text or a value class it is the default value.
template <class T>
struct Marshal<std::optional<T>> {
    static constexpr ScriptTypeRef kType = Marshal<T>::kType;

    static std::optional<T> Read(const ScriptSlot& slot) {
        if (!slot.Exists()) return std::nullopt;
        return Marshal<T>::Read(slot);
    }
    static void Write(const ScriptSlot& slot, const std::optional<T>& value) {
        if (value) Marshal<T>::Write(slot, *value);
    }
};

/// Lists are copied on the way.
template <class T>
struct Marshal<std::vector<T>> {
    static constexpr const ScriptTypeRef* kElement[] = {&Marshal<T>::kType};
    static constexpr ScriptTypeRef kType{ScriptTypeRef::Form::List, nullptr, nullptr, kElement};

    static std::vector<T> Read(const ScriptSlot& slot) {
        std::vector<T> list;
        for (size_t i = 0, size = slot.Size(); i < size; ++i) list.push_back(Marshal<T>::Read(slot.At(i)));
        return list;
    }
    template <class List>
    static void Write(const ScriptSlot& slot, const List& list) {
        slot.WriteList(list.size());
        for (size_t i = 0; i < list.size(); ++i) Marshal<T>::Write(slot.At(i), list[i]);
    }
};

template <class T>
struct Marshal<std::span<const T>> : Marshal<std::vector<T>> {};

template <class R, class... Args>
struct Marshal<Delegate<R(Args...)>> {
    using Callback = detail::ScriptCallback<R, Args...>;
    static constexpr ScriptTypeRef kType = detail::kSignature<R, Args...>;

    static Delegate<R(Args...)> Read(const ScriptSlot& slot) {
        const ScriptObject function = slot.ReadObject();
        if (!function) return {};
        return {Callback{function}, detail::IdOfFunction(function)};
    }
    static void Write(const ScriptSlot& slot, const Delegate<R(Args...)>& callback) {
        detail::WriteCallback(slot, callback, callback.template Callable<Callback>());
    }
};

template <class R, class... Args>
struct Marshal<std::function<R(Args...)>> {
    using Callback = detail::ScriptCallback<R, Args...>;
    static constexpr ScriptTypeRef kType = detail::kSignature<R, Args...>;

    static std::function<R(Args...)> Read(const ScriptSlot& slot) {
        const ScriptObject function = slot.ReadObject();
        if (!function) return {};
        return Callback{function};
    }
    static void Write(const ScriptSlot& slot, const std::function<R(Args...)>& callback) {
        detail::WriteCallback(slot, callback, callback.template target<Callback>());
    }
};

}  // namespace engine
