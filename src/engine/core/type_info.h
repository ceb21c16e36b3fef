#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resource.h"
#include "engine/core/value.h"

namespace engine {

class Json;
class TypeInfo;

/// What lies at a value's address, and which operations of `TypeInfo` apply to it.
enum class TypeKind {
    Bool,       ///< A `bool`.
    Int32,      ///< An `int32_t`.
    Int64,      ///< An `int64_t`.
    Float,      ///< A `float`.
    Double,     ///< A `double`.
    String,     ///< A `std::string`.
    Enum,       ///< 32 bits; `EnumMembers`.
    Record,     ///< `Fields`, `Methods`, `Base`, `Create`.
    List,       ///< `Element`, `Size`, `At`, `Append`, `Clear`.
    Optional,   ///< A list of at most one element: a `std::optional`, or a script's handle.
    Map,        ///< Keyed by text: `Element`, `Size`, `At`, `KeyAt`, `Insert`, `Clear`.
    Reference,  ///< A `Ref`; `SetObject`. It can be read as an `AnyRef`.
    Resource,   ///< A `Shared` resource; `SetResource`.
    Other,      ///< Known by identity alone: `Json`, the other integers, a script type without a mapping.
};

struct FieldInfo {
    std::string name;
    const TypeInfo* type = nullptr;
    /// The field's address, given that of the record which lists it.
    std::function<void*(void*)> address;
    /// Such as "PrimaryKey" or "Ignore".
    std::vector<std::string> attributes;

    bool HasAttribute(std::string_view attribute) const;
};

/// A method that can be called by name, with one argument or none. One without a parameter ignores the
/// argument.
struct MethodInfo {
    std::string name;
    std::function<void(void* record, const Value& argument)> call;
};

struct EnumMember {
    std::string name;
    int32_t value = 0;
};

/// Describes a type to code that knows values only by their addresses: scene files, template copies, the JSON
/// mappers and database rows. `TypeOf` gives it for host types; the script layer implements it for its own.
/// An operation that does not apply to the kind throws `InvalidOperationError`.
class TypeInfo {
public:
    TypeInfo(std::string name, TypeKind kind) : m_name(std::move(name)), m_kind(kind) {}
    virtual ~TypeInfo() = default;

    /// Without namespaces.
    const std::string& Name() const { return m_name; }
    TypeKind Kind() const { return m_kind; }

    /// A new default value.
    virtual std::shared_ptr<void> Create() const;
    /// Copies by assignment and answers true if that is the whole copy, so that no field needs a visit.
    virtual bool CopyIfPlain(void* /*to*/, const void* /*from*/) const { return false; }

    /// In order, those of the bases first.
    virtual std::span<const FieldInfo> Fields() const { return {}; }
    virtual std::span<const MethodInfo> Methods() const { return {}; }
    virtual const TypeInfo* Base() const { return nullptr; }
    /// Reads the record from a JSON form of its own, and answers false if `json` is not in that form.
    virtual bool ReadShorthand(void* /*record*/, const Json& /*json*/) const { return false; }
    /// Throws if the values that a file gave the record make no sense together.
    virtual void Check(void* /*record*/) const {}

    virtual std::span<const EnumMember> EnumMembers() const { return {}; }

    virtual const TypeInfo& Element() const;
    virtual size_t Size(const void* container) const;
    virtual void* At(void* container, size_t index) const;
    virtual void Clear(void* container) const;
    /// Adds a default element and answers its address, which holds until the container changes again.
    virtual void* Append(void* list) const;
    virtual std::string KeyAt(const void* map, size_t index) const;
    /// The element under `key`, added when missing.
    virtual void* Insert(void* map, const std::string& key) const;

    // These answer false, and change nothing, for a target of the wrong type. Null empties the field.
    virtual bool SetObject(void* reference, Object* target) const;
    virtual bool SetResource(void* shared, const Shared<Resource>& target) const;

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

private:
    [[noreturn]] void Refuse(std::string_view operation) const;

    std::string m_name;
    TypeKind m_kind;
};

}  // namespace engine
