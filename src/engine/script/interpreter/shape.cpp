// The part of `Runtime` that learns about script types and makes variables of them.

#include <cstring>

#include "engine/script/interpreter/any_value.h"
#include "engine/script/interpreter/runtime.h"

namespace engine::detail {
namespace {

using namespace AngelScript;
using Kind = Shape::Kind;

Kind KindOfPrimitive(int typeId) {
    switch (typeId) {
        case asTYPEID_VOID: return Kind::Void;
        case asTYPEID_BOOL: return Kind::Bool;
        case asTYPEID_FLOAT:
        case asTYPEID_DOUBLE: return Kind::Real;
        default: return Kind::Integer;
    }
}

size_t VariableSize(const Shape& shape) {
    return std::max(shape.size, sizeof(void*));
}

}  // namespace

const Shape& Runtime::ShapeOf(int typeId) {
    typeId &= ~asTYPEID_HANDLETOCONST;
    const auto found = m_shapes.find(typeId);
    return found != m_shapes.end() ? found->second
                                   : m_shapes.emplace(typeId, MakeShape(typeId)).first->second;
}

Shape Runtime::MakeShape(int typeId) {
    Shape shape{this, KindOfPrimitive(typeId), "", typeId, m_engine->GetTypeInfoById(typeId)};
    shape.name = DottedName("", m_engine->GetTypeDeclaration(typeId & ~asTYPEID_OBJHANDLE, true));
    const auto bound = m_boundTypes.find(typeId & ~asTYPEID_OBJHANDLE);
    shape.bound = bound == m_boundTypes.end() ? nullptr : bound->second;
    if (!(typeId & asTYPEID_MASK_OBJECT)) {
        shape.isSigned = typeId < asTYPEID_UINT8 || typeId > asTYPEID_UINT64;
        shape.size = static_cast<size_t>(m_engine->GetSizeOfPrimitiveType(typeId));
        return shape;
    }
    shape.kind = KindOf(*shape.info, shape.bound);
    shape.isHandle = typeId & asTYPEID_OBJHANDLE;
    shape.size = shape.IsCounted() ? sizeof(void*) : shape.info->GetSize();
    if (shape.info->GetSubTypeCount() > 0) shape.element = &ShapeOf(shape.info->GetSubTypeId());
    return shape;
}

Kind Runtime::KindOf(const asITypeInfo& info, const BoundType* bound) const {
    if (bound) return bound->kind == BoundType::Kind::Value ? Kind::HostValue : Kind::HostObject;
    if (info.GetFlags() & asOBJ_SCRIPT_OBJECT) return Kind::Class;
    if (info.GetFlags() & asOBJ_FUNCDEF) return Kind::Function;
    const std::string_view name = info.GetName();
    if (name == "string") return Kind::Text;
    if (name == "object") return Kind::Any;
    if (name == "array") return Kind::List;
    if (name == "typeof") return Kind::TypeToken;
    return info.GetFlags() & asOBJ_REF ? Kind::Other : Kind::Void;
}

const Shape& Runtime::ShapeOfObject(const Shape& shape, void* object) {
    if (shape.kind == Kind::Class) return ShapeOf(static_cast<asIScriptObject*>(object)->GetTypeId());
    return ShapeOf(shape.id & ~asTYPEID_OBJHANDLE);
}

const Signature& Runtime::SignatureOf(asIScriptFunction& function) {
    if (const auto found = m_signatures.find(&function); found != m_signatures.end()) return found->second;

    const auto describe = [this](int typeId, asDWORD flags) -> Signature::Part {
        if (typeId < 0) return {nullptr, true, false, (flags & asTM_OUTREF) != 0};
        const Shape& declared = ShapeOf(typeId);
        const Shape& held = declared.IsCounted() ? ShapeOf(typeId | asTYPEID_OBJHANDLE) : declared;
        return {&held, (flags & asTM_INOUTREF) != 0, declared.isHandle, (flags & asTM_OUTREF) != 0};
    };
    asDWORD flags = 0;
    int typeId = function.GetReturnTypeId(&flags);
    Signature signature{this, &function, describe(typeId, flags)};
    for (asUINT i = 0; i < function.GetParamCount(); ++i) {
        function.GetParam(i, &typeId, &flags);
        signature.parameters.push_back(describe(typeId, flags));
    }
    return m_signatures.emplace(&function, std::move(signature)).first->second;
}

asIScriptFunction* Runtime::FindMethod(const asITypeInfo& type, std::string_view name,
                                       size_t parameterCount) const {
    asIScriptFunction* best = nullptr;
    for (asUINT i = 0; i < type.GetMethodCount(); ++i) {
        asIScriptFunction* method = type.GetMethodByIndex(i, false);
        if (method->GetName() != name || method->GetParamCount() != parameterCount) continue;
        if (!best || (method->GetObjectType() != best->GetObjectType() &&
                      method->GetObjectType()->DerivesFrom(best->GetObjectType())))
            best = method;
    }
    return best;
}

void* Runtime::NewVariable(const Shape& shape) {
    void* address = m_memory.allocate(VariableSize(shape));
    Construct(shape, address);
    return address;
}

void Runtime::Construct(const Shape& shape, void* address) {
    switch (shape.kind) {
        case Kind::Text: new (address) std::string(); break;
        case Kind::Any: new (address) AnyValue(); break;
        case Kind::HostValue: shape.bound->construct(address); break;
        default: std::memset(address, 0, shape.size);
    }
}

void Runtime::DeleteVariable(const Shape& shape, void* address) {
    switch (shape.kind) {
        case Kind::Text: std::destroy_at(static_cast<std::string*>(address)); break;
        case Kind::Any: std::destroy_at(static_cast<AnyValue*>(address)); break;
        case Kind::HostValue: shape.bound->destroy(address); break;
        default:
            if (shape.isHandle) m_engine->ReleaseScriptObject(*static_cast<void**>(address), shape.info);
    }
    m_memory.deallocate(address, VariableSize(shape));
}

}  // namespace engine::detail
