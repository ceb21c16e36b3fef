#pragma once

#include <optional>
#include <type_traits>

#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "engine/core/geometry.h"
#include "engine/core/host_types.h"
#include "engine/core/type_builder.h"

namespace engine {

/// Lists what files, copies and callers by name know of a `T`. A field is a bool, int, int64_t, float,
/// double, string, enumeration, vector, rotation, colour, rectangle, curve, `Json`, `Ref`, `Shared` resource
/// or described record, or a `std::vector`, `std::optional` or text-keyed map of those. Private members may
/// be listed.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(detail::RecordType& type) : m_type(type) {}

    /// Takes over what `B` lists. A type without a `Describe` of its own does so by itself.
    template <class B>
    TypeBuilder& Base() {
        m_type.Inherit(TypeOf<B>(), [](void* record) -> void* { return static_cast<B*>(&Of(record)); });
        return *this;
    }

    /// A member that offers `Stored()` is listed as what that returns: the part of it that files and copies
    /// see.
    template <class F, class Owner>
    TypeBuilder& Field(const char* name, F Owner::*member,
                       std::initializer_list<const char*> attributes = {}) {
        const auto address = [member](void* record) { return &StoredPart(Of(record).*member); };
        m_type.AddField(name, TypeOf<std::remove_pointer_t<decltype(address(nullptr))>>(), address,
                        attributes);
        return *this;
    }

    template <class R, class Owner, class... Args>
    requires(sizeof...(Args) <= 1) TypeBuilder& Method(const char* name, R (Owner::*method)(Args...)) {
        m_type.AddMethod(name, [method](void* record, [[maybe_unused]] const Value& argument) {
            (Of(record).*method)(argument.As<std::decay_t<Args>>()...);
        });
        return *this;
    }

    /// `check` runs once a file has filled the record, and throws to refuse the file.
    TypeBuilder& Check(void (*check)(const T&)) {
        m_type.checks.emplace_back([check](void* record) { check(Of(record)); });
        return *this;
    }

    /// `read` is offered the JSON first, and answers false to have it read field by field.
    TypeBuilder& Shorthand(bool (*read)(T&, const Json&)) {
        m_type.shorthand = [read](void* record, const Json& json) { return read(Of(record), json); };
        return *this;
    }

private:
    static T& Of(void* record) { return *static_cast<T*>(record); }

    template <class F>
    static auto& StoredPart(F& member) {
        if constexpr (requires { member.Stored(); }) {
            return member.Stored();
        } else {
            return member;
        }
    }

    detail::RecordType& m_type;
};

template <class E>
class EnumBuilder {
public:
    explicit EnumBuilder(std::vector<EnumMember>& members) : m_members(members) {}

    EnumBuilder& Member(const char* name, E value) {
        m_members.push_back({name, static_cast<int32_t>(value)});
        return *this;
    }

private:
    std::vector<EnumMember>& m_members;
};

namespace detail {

template <class T, template <class...> class Family>
inline constexpr bool kIsA = false;
template <template <class...> class Family, class... Args>
inline constexpr bool kIsA<Family<Args...>, Family> = true;

/// The type that `describe` belongs to: for an inherited one, the base.
template <class T>
T* DescribedBy(void (*describe)(TypeBuilder<T>&));

template <class T>
RecordType MakeRecordType(void (*describe)(TypeBuilder<T>&)) {
    RecordType type(typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_base_of_v<Object, T>)
        type.create = CreateValue<T>;
    if constexpr (std::is_trivially_copyable_v<T>) type.plainSize = sizeof(T);
    TypeBuilder<T> builder(type);
    describe(builder);
    return type;
}

template <class T>
auto MakeType() {
    if constexpr (std::is_enum_v<T>) {
        EnumType<T> type;
        EnumBuilder<T> builder(type.members);
        if constexpr (requires { Describe(builder); }) Describe(builder);
        return type;
    } else if constexpr (kIsRef<T>) {
        return ReferenceType<std::remove_pointer_t<decltype(T().Get())>>();
    } else if constexpr (kIsA<T, std::shared_ptr>) {
        return ResourceType<typename T::element_type>();
    } else if constexpr (kIsA<T, std::vector>) {
        return ListType<T>();
    } else if constexpr (kIsA<T, std::optional>) {
        return OptionalType<T>();
    } else if constexpr (requires { typename T::mapped_type; }) {
        return MapType<T>();
    } else {
        using Described = std::remove_pointer_t<decltype(DescribedBy(&T::Describe))>;
        if constexpr (std::is_same_v<Described, T>) {
            return MakeRecordType<T>(&T::Describe);
        } else {
            return MakeRecordType<T>([](TypeBuilder<T>& type) { type.template Base<Described>(); });
        }
    }
}

}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
    static const auto type = detail::MakeType<T>();
    return type;
}

// clang-format off
template <> const TypeInfo& TypeOf<bool>();
template <> const TypeInfo& TypeOf<int32_t>();
template <> const TypeInfo& TypeOf<int64_t>();
template <> const TypeInfo& TypeOf<float>();
template <> const TypeInfo& TypeOf<double>();
template <> const TypeInfo& TypeOf<std::string>();
template <> const TypeInfo& TypeOf<Json>();
template <> const TypeInfo& TypeOf<int8_t>();
template <> const TypeInfo& TypeOf<uint8_t>();
template <> const TypeInfo& TypeOf<int16_t>();
template <> const TypeInfo& TypeOf<uint16_t>();
template <> const TypeInfo& TypeOf<uint32_t>();
template <> const TypeInfo& TypeOf<Vec2>();
template <> const TypeInfo& TypeOf<Vec3>();
template <> const TypeInfo& TypeOf<Vec4>();
template <> const TypeInfo& TypeOf<Quat>();
template <> const TypeInfo& TypeOf<Color>();
template <> const TypeInfo& TypeOf<Rect>();
template <> const TypeInfo& TypeOf<CurveKey>();
template <> const TypeInfo& TypeOf<Curve>();
// clang-format on

}  // namespace engine
