#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <variant>

#include "engine/core/object.h"

namespace engine {

namespace detail {
template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;
}  // namespace detail

/// Any one value, or none. Booleans, numbers, short texts and handles are held without allocating.
/// Types are exact: an `int` does not read as a `float`. Every `Ref` is held as a `Ref<Object>`.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool value) : m_held(value) {}
    Value(int32_t value) : m_held(value) {}
    Value(int64_t value) : m_held(value) {}
    Value(float value) : m_held(value) {}
    Value(double value) : m_held(value) {}
    Value(std::string text) : m_held(std::move(text)) {}
    Value(std::string_view text) : m_held(std::string(text)) {}
    Value(const char* text) : m_held(std::string(text)) {}
    template <class T>
    Value(const Ref<T>& object) : m_held(Ref<Object>(object)) {}
    /// A pointer would pass for a boolean.
    Value(const void*) = delete;

    /// Holds any copyable type.
    template <class T>
    static Value Of(T value) {
        if constexpr (kIsInline<T> || detail::kIsRef<T> || std::same_as<T, Value>) {
            return value;
        } else {
            Value result;
            result.m_held.emplace<std::any>(std::move(value));
            return result;
        }
    }

    bool IsNone() const { return m_held.index() == 0; }
    /// The held type; `void` for none.
    const std::type_info& Type() const;

    /// The held `T`, or null.
    template <class T>
    const T* TryGet() const {
        if constexpr (kIsInline<T>) {
            return std::get_if<T>(&m_held);
        } else {
            return std::any_cast<T>(std::get_if<std::any>(&m_held));
        }
    }

    template <class T>
    bool Is() const {
        return TryGet<T>() != nullptr;
    }

    /// The held `T`; throws `InvalidCastError` for anything else. None reads as an empty `Ref`.
    template <class T>
    T As() const {
        if constexpr (std::same_as<T, Value>) {
            return *this;
        } else if constexpr (detail::kIsRef<T>) {
            Object* object = IsNone() ? nullptr : Held<Ref<Object>>().Get();
            auto* target = dynamic_cast<decltype(T().Get())>(object);
            if (object && !target) ThrowNotA(typeid(T));
            return target;
        } else {
            return Held<T>();
        }
    }

    /// The text form: empty for none, "True" or "False", a number, the text itself, else the type's name.
    std::string ToString() const;

private:
    template <class T>
    static constexpr bool kIsInline =
        std::same_as<T, bool> || std::same_as<T, int32_t> || std::same_as<T, int64_t> ||
        std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, std::string> ||
        std::same_as<T, Ref<Object>>;

    template <class T>
    const T& Held() const {
        if (const T* held = TryGet<T>()) return *held;
        ThrowNotA(typeid(T));
    }

    [[noreturn]] void ThrowNotA(const std::type_info& wanted) const;

    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, Ref<Object>, std::any>
        m_held;
};

/// A C++ type's name without its namespaces.
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
