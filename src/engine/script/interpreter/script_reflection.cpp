// The `TypeInfo` of script types.

#include <optional>

#include <angelscript/scriptarray.h>

#include "engine/core/reflection.h"
#include "engine/script/interpreter/runtime.h"
#include "engine/script/script_error.h"

namespace engine::detail {
namespace {

using namespace AngelScript;
using Kind = Shape::Kind;

// What the script types have in common, and by itself the type for kinds that have no closer
// description. It refers to the shape, which in turn owns it through `reflection`.
class ShapedType : public ScriptType {
public:
    ShapedType(const Shape& shape, TypeKind kind)
        : ScriptType(shape.info ? shape.info->GetName() : shape.name, kind), m_shape(shape) {}

    const std::string& FullName() const override { return m_shape.name; }

    ScriptObject Hold(void* address) const override { return ScriptSlot(m_shape, address).ReadObject(); }

    std::shared_ptr<void> Create() const override {
        // Values and handles live in a variable of the interpreter; a counted object is held by
        // reference instead.
        if (!m_shape.IsCounted() || m_shape.isHandle) return CreateVariable();
        const auto object = std::make_shared<ScriptObject>(CreateObject());
        // The pointer shows the script object but shares ownership of the `ScriptObject`, whose
        // hold ends with the last copy.
        return {object, object->Address()};
    }

protected:
    const Shape& m_shape;

private:
    std::shared_ptr<void> CreateVariable() const {
        const auto runtime = m_shape.runtime->shared_from_this();
        // The deleter holds the runtime too, so the interpreter is still there when the variable
        // is deleted.
        return {runtime->NewVariable(m_shape),
                [runtime, &shape = m_shape](void* address) { runtime->DeleteVariable(shape, address); }};
    }

    // A class is made by running its factory without parameters, as a script call. A list has no
    // need of one and is created empty.
    ScriptObject CreateObject() const {
        for (asUINT i = 0; m_shape.kind == Kind::Class && i < m_shape.info->GetFactoryCount(); ++i) {
            asIScriptFunction& factory = *m_shape.info->GetFactoryByIndex(i);
            // Parameters with default values count as well, so a factory that has just those is
            // passed over.
            if (factory.GetParamCount() == 0)
                return ScriptCall(m_shape.runtime->SignatureOf(factory), nullptr).Run({}).As<ScriptObject>();
        }
        if (m_shape.kind != Kind::List)
            throw InvalidOperationError(m_shape.name + " has no constructor without parameters");
        CScriptArray* list = CScriptArray::Create(m_shape.info);
        ScriptObject held(m_shape, list);
        // Gives back the reference that `Create` returned; `held` keeps the array alive from here
        // on.
        list->Release();
        return held;
    }
};

class ClassType final : public ShapedType {
public:
    explicit ClassType(const Shape& shape) : ShapedType(shape, TypeKind::Record) {}

    /// The public ones. Listed on first use, since a class may have a field of its own type.
    std::span<const FieldInfo> Fields() const override {
        // Filled once and not changed afterwards, so spans handed out stay valid as long as this
        // type.
        if (!m_fields) m_fields = ListFields();
        return *m_fields;
    }

    std::span<const MethodInfo> Methods() const override {
        if (!m_methods) m_methods = ListMethods();
        return *m_methods;
    }

    const TypeInfo* Base() const override {
        const asITypeInfo* base = m_shape.info->GetBaseType();
        return base ? &Reflect(m_shape.runtime->ShapeOf(base->GetTypeId())) : nullptr;
    }

private:
    // AngelScript lists inherited properties along with the class's own, and `AttributesOf` finds
    // the attributes of those by going up the bases.
    std::vector<FieldInfo> ListFields() const {
        std::vector<FieldInfo> fields;
        for (asUINT i = 0; i < m_shape.info->GetPropertyCount(); ++i) {
            const char* name = nullptr;
            int typeId = 0;
            bool isPrivate = false, isProtected = false;
            m_shape.info->GetProperty(i, &name, &typeId, &isPrivate, &isProtected);
            if (isPrivate || isProtected) continue;
            // The accessor copies the index `i`, since it outlives the loop. Its `record` must be
            // an object of this class or of one derived from it.
            fields.push_back(
                {name, &Reflect(m_shape.runtime->ShapeOf(typeId)),
                 [i](void* record) { return static_cast<asIScriptObject*>(record)->GetAddressOfProperty(i); },
                 m_shape.runtime->AttributesOf(*m_shape.info, name)});
        }
        return fields;
    }

    std::vector<MethodInfo> ListMethods() const {
        std::vector<MethodInfo> methods;
        for (asUINT i = 0; i < m_shape.info->GetMethodCount(); ++i) {
            asIScriptFunction& method = *m_shape.info->GetMethodByIndex(i);
            // The caller passes exactly one `Value`, so methods with two or more parameters cannot
            // be offered.
            if (method.GetParamCount() > 1 || method.IsPrivate() || method.IsProtected()) continue;
            const Signature& signature = m_shape.runtime->SignatureOf(method);
            // By default `GetMethodByIndex` gives the virtual method, so a record of a derived
            // class runs its own override.
            methods.push_back(
                {method.GetName(), [&signature](void* record, const Value& argument) {
                     // The span has as many arguments as the method has parameters: none, in which
                     // case `argument` is ignored, or one.
                     ScriptCall(signature, record).Run({&argument, signature.parameters.size()});
                 }});
        }
        return methods;
    }

    mutable std::optional<std::vector<FieldInfo>> m_fields;
    mutable std::optional<std::vector<MethodInfo>> m_methods;
};

class ArrayType final : public ShapedType {
public:
    explicit ArrayType(const Shape& shape) : ShapedType(shape, TypeKind::List) {}

    const TypeInfo& Element() const override { return Reflect(*m_shape.element); }
    size_t Size(const void* list) const override { return static_cast<const CScriptArray*>(list)->GetSize(); }
    void* At(void* list, size_t index) const override {
        return ScriptSlot(m_shape, list).At(index).Address();
    }
    void Clear(void* list) const override { static_cast<CScriptArray*>(list)->Resize(0); }

    // Returns the address of the new last element. A later growth can move the elements, so the
    // address should not be kept across another append.
    void* Append(void* list) const override {
        const auto size = static_cast<asUINT>(Size(list));
        // Reserving powers of two keeps repeated appends cheap: the fifth element asks for room
        // for 8, and the sixth to the eighth then fit without a new buffer.
        auto& array = *static_cast<CScriptArray*>(list);
        // The array grows by exactly what is asked for.
        array.Reserve(std::bit_ceil(size + 1));
        array.Resize(size + 1);
        return At(list, size);
    }
};

// Shows a handle as a list of no or one element. The address it works on is that of the handle,
// which holds a pointer to the object or null.
class HandleType final : public ShapedType {
public:
    explicit HandleType(const Shape& shape) : ShapedType(shape, TypeKind::Optional) {}

    const TypeInfo& Element() const override { return Reflect(Target()); }
    size_t Size(const void* handle) const override { return *static_cast<void* const*>(handle) ? 1 : 0; }
    // The index is ignored, and an empty handle gives null.
    void* At(void* handle, size_t) const override { return *static_cast<void**>(handle); }
    void Clear(void* handle) const override { ScriptSlot(m_shape, handle).WriteValue({}); }

    // Replaces whatever the handle pointed to. `made` lets go on return, so the address given back
    // lives by the handle's own reference.
    void* Append(void* handle) const override {
        const std::shared_ptr<void> made = Element().Create();
        ScriptSlot(m_shape, handle).WriteObject({Target(), made.get()});
        return made.get();
    }

private:
    // Clearing the handle bit of the type id leaves the id of the object type: 0x48000005 becomes
    // 0x08000005.
    const Shape& Target() const { return m_shape.runtime->ShapeOf(m_shape.id & ~asTYPEID_OBJHANDLE); }
};

class EnumerationType final : public ShapedType {
public:
    explicit EnumerationType(const Shape& shape) : ShapedType(shape, TypeKind::Enum) {
        // Unlike the fields of a class, the members can be listed at once, since they are names
        // and numbers that refer to no other type.
        for (asUINT i = 0; i < shape.info->GetEnumValueCount(); ++i) {
            EnumMember& member = m_members.emplace_back();
            member.name = shape.info->GetEnumValueByIndex(i, &member.value);
        }
    }

    std::span<const EnumMember> EnumMembers() const override { return m_members; }

private:
    std::vector<EnumMember> m_members;
};

// Script types with a C++ counterpart share its `TypeInfo`, so code that reads host types handles
// them unchanged. An enum has a type id of its own and passes the switch by. Null means that a
// script type has to be made, also for a host value without reflection.
const TypeInfo* HostTypeOf(const Shape& shape) {
    switch (shape.id) {
        case asTYPEID_BOOL: return &TypeOf<bool>();
        case asTYPEID_INT8: return &TypeOf<int8_t>();
        case asTYPEID_UINT8: return &TypeOf<uint8_t>();
        case asTYPEID_INT16: return &TypeOf<int16_t>();
        case asTYPEID_UINT16: return &TypeOf<uint16_t>();
        case asTYPEID_UINT32: return &TypeOf<uint32_t>();
        case asTYPEID_INT32: return &TypeOf<int32_t>();
        case asTYPEID_INT64: return &TypeOf<int64_t>();
        case asTYPEID_FLOAT: return &TypeOf<float>();
        case asTYPEID_DOUBLE: return &TypeOf<double>();
        default: break;
    }
    if (shape.kind == Kind::Text) return &TypeOf<std::string>();
    return shape.kind == Kind::HostValue ? shape.bound->reflection : nullptr;
}

std::unique_ptr<TypeInfo> MakeScriptType(const Shape& shape) {
    const bool isMapped = shape.kind == Kind::Class || shape.kind == Kind::List;
    // Tested first, because a handle has the kind of its target: a handle to a class would
    // otherwise be taken for the class itself.
    if (isMapped && shape.isHandle) return std::make_unique<HandleType>(shape);
    if (shape.kind == Kind::Class) return std::make_unique<ClassType>(shape);
    if (shape.kind == Kind::List) return std::make_unique<ArrayType>(shape);
    // An enum is an integer with type information; the plain integers have none.
    if (shape.kind == Kind::Integer && shape.info) return std::make_unique<EnumerationType>(shape);
    return std::make_unique<ShapedType>(shape, TypeKind::Other);
}

}  // namespace

const TypeInfo& Reflect(const Shape& shape) {
    if (const TypeInfo* host = HostTypeOf(shape)) return *host;
    // Made once for a shape and kept with it, so repeated calls give the same address. It is
    // stored before anyone can ask for its fields, which is how a class with a field of its own
    // type finds itself here instead of recursing.
    if (!shape.reflection) shape.reflection = MakeScriptType(shape);
    return *shape.reflection;
}

}  // namespace engine::detail
