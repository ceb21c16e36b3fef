/*
 * Describes C++ types at run time, so that other code can create, copy, fill and walk values
 * through void pointers. A record's description is built up by calls, while templates cover lists,
 * optionals, maps, enumerations, references and resources. These cast the pointer straight back to
 * the type they were made for, so a caller must pass a pointer to exactly that type.
 */
#pragma once

// The `TypeInfo` of C++ types, behind `TypeOf`.

#include <iterator>
#include <typeinfo>

#include "engine/core/type_info.h"

namespace engine {

// Declared ahead of the descriptions because ContainerType::Element calls it.
template <class T>
const TypeInfo& TypeOf();

namespace detail {

class RecordType : public TypeInfo {
public:
    explicit RecordType(const std::type_info& type) : TypeInfo(ShortTypeName(type), TypeKind::Record) {}

    std::shared_ptr<void> Create() const override { return create ? create() : TypeInfo::Create(); }
    bool CopyIfPlain(void* to, const void* from) const override;
    std::span<const FieldInfo> Fields() const override { return fields; }
    std::span<const MethodInfo> Methods() const override { return methods; }
    const TypeInfo* Base() const override { return base; }
    // False, also when no shorthand is set, tells JsonReader to read the JSON as an ordinary list
    // or object.
    bool ReadShorthand(void* record, const Json& json) const override {
        return shorthand && shorthand(record, json);
    }
    void Check(void* record) const override;

    void AddField(const char* name, const TypeInfo& type, std::function<void*(void*)> address,
                  std::initializer_list<const char*> attributes);
    void AddMethod(const char* name, std::function<void(void*, const Value&)> call);
    void Inherit(const TypeInfo& baseType, void* (*toBase)(void*));

    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Must outlive this description, since the inherited accessors and checks refer to it.
    const TypeInfo* base = nullptr;
    std::shared_ptr<void> (*create)() = nullptr;
    std::function<bool(void*, const Json&)> shorthand;
    // Run in the order in which they were added, so the base's come first if Inherit is called
    // before others are added.
    std::vector<std::function<void(void*)>> checks;
    /// The record's size while its bytes are all there is to copy, else 0.
    size_t plainSize = 0;
};

/// Not `make_shared`, whose code for each type weighs on every file that describes one.
template <class T>
std::shared_ptr<void> CreateValue() {
    // A void pointer cannot be deleted as such, so the deleter casts it back to T. The plus sign
    // turns the lambda into a plain function pointer, which gives all types the same deleter type
    // and so one shared control block class.
    return {static_cast<void*>(new T()), +[](void* value) { delete static_cast<T*>(value); }};
}

template <class T>
class PlainType : public TypeInfo {
public:
    explicit PlainType(TypeKind kind) : TypeInfo(ShortTypeName(typeid(T)), kind) {}

    std::shared_ptr<void> Create() const override { return CreateValue<T>(); }
    bool CopyIfPlain(void* to, const void* from) const override {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
        return true;
    }
};

template <class E>
class EnumType final : public PlainType<E> {
public:
    // The JSON mapper copies enumerations to and from an int32_t byte by byte, so another size
    // would make it touch the wrong bytes.
    static_assert(sizeof(E) == sizeof(int32_t), "A reflected enumeration has 32 bits");

    EnumType() : PlainType<E>(TypeKind::Enum) {}
    std::span<const EnumMember> EnumMembers() const override { return members; }

    std::vector<EnumMember> members;
};

/// A container's element type is looked up on use, so that a record may hold a list of itself.
template <class C, class E>
class ContainerType : public TypeInfo {
public:
    using TypeInfo::TypeInfo;

    std::shared_ptr<void> Create() const override { return CreateValue<C>(); }
    const TypeInfo& Element() const override { return TypeOf<E>(); }
    void Clear(void* container) const override { Of(container) = C(); }

protected:
    // Takes a const pointer so that the reading and the changing methods can share it.
    static C& Of(const void* container) { return *static_cast<C*>(const_cast<void*>(container)); }
};

template <class C>
class ListType final : public ContainerType<C, typename C::value_type> {
public:
    ListType() : ListType::ContainerType("List", TypeKind::List) {}

    size_t Size(const void* list) const override { return this->Of(list).size(); }
    // A bad index throws. In a vector the pointer is good only until the next Append, which may
    // move the elements, so an element must be filled before another is added.
    void* At(void* list, size_t index) const override { return &this->Of(list).at(index); }
    void* Append(void* list) const override { return &this->Of(list).emplace_back(); }
};

template <class C>
class OptionalType final : public ContainerType<C, typename C::value_type> {
public:
    OptionalType() : OptionalType::ContainerType("Optional", TypeKind::Optional) {}

    size_t Size(const void* optional) const override { return this->Of(optional) ? 1 : 0; }
    void* At(void* optional, size_t) const override { return &this->Of(optional).value(); }
    void* Append(void* optional) const override {
        // Replaces a value that is already there, so appending twice still leaves one.
        return &this->Of(optional).emplace(typename C::value_type());
    }
};

template <class C>
class MapType final : public ContainerType<C, typename C::mapped_type> {
public:
    MapType() : MapType::ContainerType("Map", TypeKind::Map) {}

    size_t Size(const void* map) const override { return this->Of(map).size(); }
    void* At(void* map, size_t index) const override { return &Entry(map, index).second; }
    std::string KeyAt(const void* map, size_t index) const override { return Entry(map, index).first; }
    // A key that is already there keeps its element, so a key repeated in JSON is read over the
    // earlier element, not into a fresh one.
    void* Insert(void* map, const std::string& key) const override { return &this->Of(map)[key]; }

private:
    auto& Entry(const void* map, size_t index) const {
        // The index must be below Size. Iterators without random access are stepped one by one, so
        // visiting a whole map by index takes time that grows with the square of its size.
        return *std::next(this->Of(map).begin(), static_cast<ptrdiff_t>(index));
    }
};

template <class T>
class ReferenceType final : public TypeInfo {
public:
    ReferenceType() : TypeInfo(ShortTypeName(typeid(T)), TypeKind::Reference) {}

    bool SetObject(void* reference, Object* target) const override {
        T* typed = dynamic_cast<T*>(target);
        // A null target is accepted and clears the reference. An object of another type is
        // refused, and the reference keeps what it had.
        if (target && !typed) return false;
        *static_cast<Ref<T>*>(reference) = typed;
        return true;
    }
};

template <class T>
class ResourceType final : public TypeInfo {
public:
    ResourceType() : TypeInfo(ShortTypeName(typeid(T)), TypeKind::Resource) {}

    bool CopyIfPlain(void* to, const void* from) const override {
        *static_cast<Shared<T>*>(to) = *static_cast<const Shared<T>*>(from);
        return true;
    }

    bool SetResource(void* shared, const Shared<Resource>& target) const override {
        Shared<T> typed = std::dynamic_pointer_cast<T>(target);
        // As for references, null clears the resource and a target of another type changes
        // nothing.
        if (target && !typed) return false;
        *static_cast<Shared<T>*>(shared) = std::move(typed);
        return true;
    }
};

}  // namespace detail
}  // namespace engine
