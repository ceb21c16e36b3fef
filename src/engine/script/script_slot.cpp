/*
 * Reads and writes one script variable through a raw address and a shape that describes its type.
 * Readers and writers check the kind and throw through Refuse on a mismatch. A generic value is
 * sorted by the form it holds and then stored as plain bytes, copied by its bound type, or passed
 * to Assign, which takes the reference that a handle needs. Host objects reach handles in a
 * HostBox that keeps address, bound type and tenure together. A slot owns neither variable nor
 * shape, so both must outlive it.
 */
#include "engine/script/script_slot.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <angelscript/scriptarray.h>
#include <angelscript/scriptdictionary.h>
#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/script/interpreter/any_value.h"
#include "engine/script/interpreter/installer.h"
#include "engine/script/interpreter/runtime.h"

namespace engine {
namespace {

using namespace AngelScript;
using detail::AnyValue;
using detail::BoundType;
using detail::HostBox;
using Kind = detail::Shape::Kind;

// The interpreter aligns its variables to four bytes only.
template <class T>
T Load(const void* address) {
    // Copying bytes works at any address, whereas dereferencing a cast pointer to a double or an
    // int64_t at an address such as 0x1004 would be undefined.
    T value;
    std::memcpy(&value, address, sizeof value);
    return value;
}

template <class T>
void Store(void* address, T value) {
    std::memcpy(address, &value, sizeof value);
}

/// The host object in `value`, in whichever form it is held; no address for anything else.
HostPointer HostPointerIn(const Value& value, const ScriptApi& api) {
    if (const auto* pointer = value.TryGet<HostPointer>()) return *pointer;
    // The Ref itself serves as the guard, so the script's use ends when the object is destroyed.
    // There is no owner, since the script does not keep a scene object alive.
    if (const auto* object = value.TryGet<Ref<Object>>())
        return {object->Get(), &typeid(Object), {*object, nullptr}};
    // A type without fromValue cannot be looked for in a value. A match with a null address counts
    // only for types without assign, where TryWriteHost turns it into a null handle; a type that
    // is copied needs an actual object.
    for (const BoundType& type : api.Types()) {
        if (!type.fromValue) continue;
        if (HostPointer pointer = type.fromValue(value); pointer.type && (pointer.address || !type.assign))
            return pointer;
    }
    return {};
}

}  // namespace

void ScriptSlot::Refuse(std::string_view other) const {
    throw InvalidCastError(fmt::format("{} and the script type {} do not convert", other, m_shape->name));
}

// A handle variable holds a pointer to its object, so it takes one load and may give null. Any
// other variable is itself the object.
void* ScriptSlot::Referent() const {
    return m_shape->isHandle ? Load<void*>(m_address) : m_address;
}

void ScriptSlot::Assign(void* object) const {
    asIScriptEngine& engine = m_shape->runtime->Engine();
    if (!m_shape->isHandle) {
        // A variable that is no handle has its contents overwritten by the type's own assignment,
        // so null, which offers nothing to copy, is refused.
        if (!object || engine.AssignScriptObject(m_address, object, m_shape->info) < 0) Refuse("A handle");
        return;
    }
    // The new reference is taken before the old one is dropped. If both are the same object with a
    // count of 1, releasing first would destroy what is about to be stored. The release also comes
    // after the store, so that a destructor it runs finds the variable already pointing at its new
    // object.
    void* old = Referent();
    engine.AddRefScriptObject(object, m_shape->info);
    Store(m_address, object);
    engine.ReleaseScriptObject(old, m_shape->info);
}

bool ScriptSlot::ReadBool() const {
    if (m_shape->kind != Kind::Bool) Refuse("A boolean");
    // Loaded as a byte, because a C++ bool with a pattern other than 0 or 1 is undefined; any
    // other byte counts as true.
    return Load<uint8_t>(m_address) != 0;
}

int64_t ScriptSlot::ReadInteger() const {
    if (m_shape->kind != Kind::Integer) Refuse("An integer");
    const bool isSigned = m_shape->isSigned;
    // Signedness decides how a narrow number widens: the byte 0xFF gives -1 when signed and 255
    // when unsigned. Eight bytes are taken as they are, so an unsigned number above the int64_t
    // maximum comes back negative with the same bits.
    switch (m_shape->size) {
        case 1: return isSigned ? int64_t{Load<int8_t>(m_address)} : Load<uint8_t>(m_address);
        case 2: return isSigned ? int64_t{Load<int16_t>(m_address)} : Load<uint16_t>(m_address);
        case 4: return isSigned ? int64_t{Load<int32_t>(m_address)} : Load<uint32_t>(m_address);
        default: return Load<int64_t>(m_address);
    }
}

int64_t ScriptSlot::ReadEnum() const {
    const int64_t number = ReadInteger();
    const BoundType* bound = m_shape->bound;
    // Only a single member's exact value passes: with members 1 and 2, the combination 3 is
    // refused. A type with no bound enumeration has no list to check against, and its number is
    // returned unchecked.
    if (bound && std::ranges::count(bound->enumMembers, number, &EnumMember::value) == 0)
        throw ArgumentError(fmt::format("{} has no member {}", bound->name, number));
    return number;
}

double ScriptSlot::ReadReal() const {
    // An integer variable is accepted too and widened; ReadInteger refuses the other kinds. Beyond
    // 2^53 the double may be rounded.
    if (m_shape->kind != Kind::Real) return static_cast<double>(ReadInteger());
    return m_shape->size == sizeof(float) ? Load<float>(m_address) : Load<double>(m_address);
}

const std::string& ScriptSlot::ReadText() const {
    if (m_shape->kind != Kind::Text) Refuse("A text");
    // The reference points into the variable itself, so it holds only until the variable is
    // changed or goes away.
    return *static_cast<const std::string*>(m_address);
}

void ScriptSlot::WriteBool(bool value) const {
    if (m_shape->kind != Kind::Bool) Refuse("A boolean");
    Store(m_address, value);
}

void ScriptSlot::WriteInteger(int64_t value) const {
    // A real variable accepts an integer, and WriteReal refuses what is neither.
    if (m_shape->kind != Kind::Integer) return WriteReal(static_cast<double>(value));
    // Narrowing keeps the low bits without a range check: 300 in a one-byte variable becomes 44.
    // The signed casts serve unsigned variables as well, since 200 is stored as 0xC8 and
    // ReadInteger reads that back as 200.
    switch (m_shape->size) {
        case 1: return Store(m_address, static_cast<int8_t>(value));
        case 2: return Store(m_address, static_cast<int16_t>(value));
        case 4: return Store(m_address, static_cast<int32_t>(value));
        default: return Store(m_address, value);
    }
}

void ScriptSlot::WriteReal(double value) const {
    // The conversion goes one way: an integer variable refuses a real, so no fraction is dropped
    // silently.
    if (m_shape->kind != Kind::Real) Refuse("A number");
    if (m_shape->size == sizeof(float)) return Store(m_address, static_cast<float>(value));
    Store(m_address, value);
}

void ScriptSlot::WriteText(std::string_view text) const {
    if (m_shape->kind != Kind::Text) Refuse("A text");
    *static_cast<std::string*>(m_address) = text;
}

Value ScriptSlot::ReadValue() const {
    switch (m_shape->kind) {
        case Kind::Void:
        case Kind::TypeToken: return {};
        case Kind::Bool: return ReadBool();
        case Kind::Integer: {
            // Numbers from variables under eight bytes come out as int32_t where they fit. An
            // unsigned 3000000000 does not and stays int64_t. No lower bound is tested, because no
            // narrow type goes below the int32_t minimum. An eight-byte variable gives int64_t
            // even for 5.
            const int64_t number = ReadInteger();
            const bool isNarrow =
                m_shape->size < sizeof number && number <= std::numeric_limits<int32_t>::max();
            return isNarrow ? Value(static_cast<int32_t>(number)) : Value(number);
        }
        case Kind::Real:
            // A float keeps its own type in the value instead of being widened to double.
            return m_shape->size == sizeof(float) ? Value(Load<float>(m_address)) : Value(ReadReal());
        case Kind::Text: return ReadText();
        case Kind::Any: return static_cast<const AnyValue*>(m_address)->Get();
        case Kind::HostValue: return m_shape->bound->toValue({m_address});
        case Kind::HostObject: return ReadHostValue();
        // A null handle reads as none, not as a value that holds an empty ScriptObject.
        default: return Referent() ? Value::Of(ReadObject()) : Value();
    }
}

Value ScriptSlot::ReadHostValue() const {
    // Covers both a null handle and an object whose tenure has ended; the address in the box may
    // no longer be used after that.
    if (!Exists()) return {};
    const auto& box = *static_cast<const HostBox*>(Referent());
    // Anything that converts to Object leaves as a Ref, whoever owns it. Of the rest, an owned
    // object goes through its bound type's toValue, and a lent one leaves as a HostPointer that
    // still carries its tenure.
    if (void* object = m_shape->runtime->Api().Convert(box.address, *box.type, typeid(Object)))
        return Ref(static_cast<Object*>(object));
    const HostPointer pointer{box.address, box.type->type, box.tenure};
    return box.tenure.owner ? box.type->toValue(pointer) : Value::Of(pointer);
}

void ScriptSlot::WriteValue(const Value& value) const {
    if (TryWriteValue(value)) return;
    const auto* object = value.TryGet<ScriptObject>();
    // The message names none, the script's own type name for a script object that is not null, or
    // else the C++ type held.
    Refuse(value.IsNone() ? "None" : object && *object ? object->TypeName() : ShortTypeName(value.Type()));
}

bool ScriptSlot::TryWriteValue(const Value& value) const {
    // Tested before none, because a variable of this kind can hold none itself.
    if (m_shape->kind == Kind::Any) {
        static_cast<AnyValue*>(m_address)->Set(value, *m_shape->runtime);
        return true;
    }
    // None clears a handle and fails for everything else, so a number is not set to 0 by it.
    if (value.IsNone()) return TryWriteObject({});
    // This depends on the order of the Kind enumerators: those up to Text are settled here and are
    // not tried as objects, lists or host pointers.
    if (m_shape->kind <= Kind::Text) return TryWritePlain(value);
    if (const auto* object = value.TryGet<ScriptObject>()) return TryWriteObject(*object);
    if (const auto* values = value.TryGet<std::vector<Value>>()) return TryWriteList(*values);
    const HostPointer pointer = HostPointerIn(value, m_shape->runtime->Api());
    // A missing type means that the value held no host object. A type with a null address goes on,
    // since it can still clear a handle.
    return pointer.type && TryWriteHost(pointer);
}

void ScriptSlot::WriteDefault() const {
    switch (m_shape->kind) {
        case Kind::Bool: return WriteBool(false);
        case Kind::Integer: return WriteInteger(0);
        case Kind::Real: return WriteReal(0);
        case Kind::Text: return WriteText("");
        case Kind::Any: return static_cast<AnyValue*>(m_address)->Set({}, *m_shape->runtime);
        case Kind::Void:
        // Refuse does not return, so this case cannot run on into the next.
        case Kind::TypeToken: Refuse("A default value");
        default: break;
    }
    if (m_shape->isHandle) return Assign(nullptr);
    WriteNewObject();
}

void ScriptSlot::WriteNewObject() const {
    asIScriptEngine& engine = m_shape->runtime->Engine();
    // Other kinds leave the pointer null and are refused by the same test as a failed creation.
    void* fresh = m_shape->IsCounted() || m_shape->kind == Kind::HostValue
                      ? engine.CreateScriptObject(m_shape->info)
                      : nullptr;
    if (!fresh) Refuse("A new object");
    // Creation hands over one reference. Assign adds the handle's own, making 2, and the release
    // brings it back to 1. For a variable that is no handle, Assign copies the contents and the
    // release then disposes of the temporary.
    Assign(fresh);
    engine.ReleaseScriptObject(fresh, m_shape->info);
}

bool ScriptSlot::TryWritePlain(const Value& value) const {
    const Kind kind = m_shape->kind;
    // An integer may go into a real variable but not the reverse: 7 fits a double, while 7.0 does
    // not fit an int. Booleans and numbers do not mix either.
    const bool isNumber = kind == Kind::Integer || kind == Kind::Real;
    if (kind == Kind::Bool && value.Is<bool>()) {
        WriteBool(value.As<bool>());
    } else if (kind == Kind::Text && value.Is<std::string>()) {
        WriteText(*value.TryGet<std::string>());
    } else if (isNumber && (value.Is<int32_t>() || value.Is<int64_t>())) {
        WriteInteger(value.Is<int32_t>() ? value.As<int32_t>() : value.As<int64_t>());
    } else if (kind == Kind::Real && (value.Is<float>() || value.Is<double>())) {
        WriteReal(value.Is<float>() ? value.As<float>() : value.As<double>());
    } else {
        return false;
    }
    return true;
}

bool ScriptSlot::TryWriteList(const std::vector<Value>& values) const {
    if (m_shape->kind != Kind::List) return false;
    // The new array is in place before its elements are written. If the third of five values does
    // not fit, the variable is left with the first two written and the rest at their defaults.
    WriteList(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        if (!At(i).TryWriteValue(values[i])) return false;
    }
    return true;
}

bool ScriptSlot::Exists() const {
    if (m_shape->kind == Kind::Void) return false;
    // Such a variable is judged by the value inside it.
    if (m_shape->kind == Kind::Any) return !ReadValue().IsNone();
    const void* referent = Referent();
    return referent &&
           !(m_shape->kind == Kind::HostObject && static_cast<const HostBox*>(referent)->tenure.HasEnded());
}

Tenure ScriptSlot::TenureOfHost() const {
    const void* referent = m_shape->IsCounted() ? Referent() : nullptr;
    if (referent && m_shape->kind == Kind::HostObject) return static_cast<const HostBox*>(referent)->tenure;
    // An instance of a script class gets its adaptor as owner and no guard.
    if (referent && m_shape->kind == Kind::Class)
        return {{}, detail::Runtime::FirstAdaptorOf(*static_cast<const asIScriptObject*>(referent))};
    return {};
}

// Finds the host side of the variable as the requested type. An empty result means a void or a
// null handle; anything else that cannot give the type throws, so callers need only test the
// address.
HostPointer ScriptSlot::Locate(const std::type_info& type) const {
    void* referent = m_shape->kind == Kind::Void ? nullptr : Referent();
    if (!referent) return {};
    HostPointer found;
    if (m_shape->kind == Kind::HostValue) {
        // A value class must match exactly, without conversion to a base. Only the address is
        // filled in, so the result has no owner.
        if (*m_shape->bound->type == type) found.address = referent;
    } else if (m_shape->kind == Kind::HostObject) {
        const auto& box = *static_cast<const HostBox*>(referent);
        // Must precede Convert, which would otherwise work on the address of a destroyed object.
        if (box.tenure.HasEnded())
            throw NullReferenceError(fmt::format("The {} has been destroyed", box.type->name));
        found = {m_shape->runtime->Api().Convert(box.address, *box.type, type), &type, box.tenure};
    } else if (m_shape->kind == Kind::Class) {
        found = m_shape->runtime->HostSideOf(*static_cast<asIScriptObject*>(referent), type);
    }
    if (!found.address) Refuse(ShortTypeName(type));
    return found;
}

void* ScriptSlot::ReadHostOrNull(const std::type_info& type) const {
    return Locate(type).address;
}

void* ScriptSlot::ReadHost(const std::type_info& type) const {
    if (void* address = ReadHostOrNull(type)) return address;
    throw NullReferenceError(fmt::format("A null handle was given for a {}", ShortTypeName(type)));
}

std::shared_ptr<void> ScriptSlot::ReadSharedHost(const std::type_info& type) const {
    const HostPointer found = Locate(type);
    if (!found.address) return nullptr;
    // The aliasing constructor gives a pointer to the host side that owns a ScriptObject for the
    // instance, so the two last equally long.
    if (m_shape->kind == Kind::Class) return {std::make_shared<ScriptObject>(ReadObject()), found.address};
    // Without an owner there is no count to share, which is also the case for a value class held
    // in the variable itself.
    if (!found.tenure.owner) throw InvalidOperationError(m_shape->name + " is only lent, and cannot be kept");
    return {found.tenure.owner, found.address};
}

bool ScriptSlot::TryWriteHost(HostPointer pointer) const {
    // A destroyed object arrives as a null handle; a variable that is no handle fails.
    if (!pointer.address || pointer.tenure.HasEnded()) return TryWriteObject({});
    detail::Runtime& runtime = *m_shape->runtime;
    const BoundType& from = runtime.Api().Get(*pointer.type);
    // An adapted host object has a script instance behind it. The script is given that instance
    // and not a box around its host side.
    if (from.IsAdapted()) {
        const ScriptAdaptor* adaptor = from.toAdaptor(pointer.address);
        return adaptor && TryWriteObject(adaptor->ILInstance());
    }
    void* address =
        m_shape->bound ? runtime.Api().Convert(pointer.address, from, *m_shape->bound->type) : nullptr;
    if (!address) return false;
    if (m_shape->kind == Kind::HostValue) {
        m_shape->bound->assign(m_address, address);
        return true;
    }
    // A reference type cannot be copied into place, so only a handle can take the box.
    if (!m_shape->isHandle) return false;
    // Acquire's reference belongs to this function. Assign adds the handle's own, and Release
    // gives back the first.
    HostBox* box = runtime.Boxes().Acquire(address, *m_shape->bound, std::move(pointer.tenure));
    Assign(box);
    detail::HostBoxes::Release(box);
    return true;
}

void ScriptSlot::WriteHost(HostPointer pointer) const {
    // Taken out before the pointer is moved from, for use in the message. The type must be set,
    // even when the address is null.
    const std::type_info& type = *pointer.type;
    if (!TryWriteHost(std::move(pointer))) Refuse(ShortTypeName(type));
}

void ScriptSlot::LendHost(const void* address, const std::type_info& type) const {
    if (address && m_shape->kind == Kind::HostValue) return CopyHost(address, type);
    // A null address also ends up here and clears a handle. Without a lender the tenure is empty,
    // which means that the object is there for good.
    WriteHost({const_cast<void*>(address), &type, m_lender ? *m_lender : Tenure()});
}

void ScriptSlot::CopyHost(const void* address, const std::type_info& type) const {
    const BoundType* bound = m_shape->bound;
    // The types must be identical, so a derived object is not cut down to its base.
    if (!bound || *bound->type != type || !(bound->assign || bound->clone))
        Refuse("A copy of " + ShortTypeName(type));
    if (bound->assign) return bound->assign(m_address, address);
    // The clone's only lasting owner is the one passed in the tenure, so it lives as long as the
    // script's box keeps it.
    const std::shared_ptr<void> copy = bound->clone(address);
    WriteHost({copy.get(), &type, {{}, copy}});
}

ScriptObject ScriptSlot::ReadObject() const {
    if (m_shape->kind == Kind::Void || m_shape->kind == Kind::Any) {
        const Value value = ReadValue();
        return value.IsNone() ? ScriptObject() : value.As<ScriptObject>();
    }
    // Another comparison that depends on the order of Kind: what comes before Class has no script
    // object to give.
    if (m_shape->kind < Kind::Class) Refuse("A script object");
    return {*m_shape, Referent()};
}

bool ScriptSlot::TryWriteObject(const ScriptObject& object) const {
    if (!object) {
        if (m_shape->isHandle) Assign(nullptr);
        return m_shape->isHandle;
    }
    const detail::Shape& from = object.GetShape();
    // Type infos and ids have meaning only within the engine that made them, so objects of another
    // runtime are turned away before any are compared.
    if (from.runtime != m_shape->runtime || from.kind != m_shape->kind) return false;
    // A function fits by its signature. Other objects fit if they have the same type, derive from
    // it or implement it as an interface.
    const bool fits =
        from.kind == Kind::Function
            ? static_cast<asIScriptFunction*>(object.Address())->IsCompatibleWithTypeId(m_shape->id)
            : from.info == m_shape->info || from.info->DerivesFrom(m_shape->info) ||
                  from.info->Implements(m_shape->info);
    if (fits) Assign(object.Address());
    return fits;
}

void ScriptSlot::WriteObject(const ScriptObject& object) const {
    WriteValue(object ? Value::Of(object) : Value());
}

void ScriptSlot::WriteFunction(std::function<void(HostCall&)> function) const {
    if (m_shape->kind != Kind::Function) Refuse("A function");
    asIScriptFunction* wrapped = detail::WrapHostFunction(*m_shape, std::move(function));
    // Assign takes a reference for the handle, so the one that came with the new function is given
    // back.
    Assign(wrapped);
    wrapped->Release();
}

size_t ScriptSlot::Size() const {
    if (m_shape->kind != Kind::List) Refuse("A list");
    const auto* list = static_cast<const CScriptArray*>(Referent());
    return list ? list->GetSize() : 0;
}

ScriptSlot ScriptSlot::At(size_t index) const {
    // Also stops a null handle, whose size is 0, before its referent is used.
    if (index >= Size()) throw ArgumentError("Index out of bounds");
    void* element = static_cast<CScriptArray*>(Referent())->At(static_cast<asUINT>(index));
    if (!element) detail::ThrowNullReference(false);
    // Passing the lender on gives host objects lent to an element the same tenure as those lent to
    // the array.
    return {*m_shape->element, element, m_lender};
}

void ScriptSlot::WriteList(size_t size) const {
    if (m_shape->kind != Kind::List) Refuse("A list");
    CScriptArray* list = CScriptArray::Create(m_shape->info, static_cast<asUINT>(size));
    if (!list) throw ArgumentError("The list is too long for a script");
    Assign(list);
    list->Release();
}

void ScriptSlot::Reorder(std::span<const size_t> order) const {
    if (order.size() != Size()) throw ArgumentError("The order does not fit the list");
    // A null handle has size 0 and leaves here, before its buffer is asked for.
    if (order.empty()) return;
    // An array holds its objects by pointer, those of value types too.
    const size_t stride =
        m_shape->element->id & asTYPEID_MASK_OBJECT ? sizeof(void*) : m_shape->element->size;
    auto* elements = static_cast<uint8_t*>(static_cast<CScriptArray*>(Referent())->GetBuffer());
    // The copy keeps sources intact while they are overwritten: the order 2, 0, 1 turns a, b, c
    // into c, a, b. In place, b's position would receive the c just written to the first. Bytes
    // move without touching reference counts, which stay right only because each index occurs
    // once.
    const std::vector<uint8_t> before(elements, elements + order.size() * stride);
    for (size_t i = 0; i < order.size(); ++i)
        std::memcpy(elements + i * stride, &before.at(order[i] * stride), stride);
}

ScriptDictionary ScriptSlot::ReadEntries() const {
    if (m_shape->name != "dictionary") Refuse("A dictionary");
    ScriptDictionary entries;
    const auto* dictionary = static_cast<const CScriptDictionary*>(Referent());
    if (!dictionary) return entries;
    // Each entry has its own type, so it is read through a slot of that type and takes the forms
    // that ReadValue gives.
    for (const auto& entry : *dictionary) {
        void* address = const_cast<void*>(entry.GetAddressOfValue());
        entries[entry.GetKey()] =
            ScriptSlot(m_shape->runtime->ShapeOf(entry.GetTypeId()), address).ReadValue();
    }
    return entries;
}

const TypeInfo& ScriptSlot::Type() const {
    return detail::Reflect(*m_shape);
}

const TypeInfo& ScriptSlot::NamedType() const {
    const detail::Shape& named = m_shape->kind == Kind::TypeToken ? *m_shape->element : *m_shape;
    // Clearing the handle bit makes a handle to a class give the class itself.
    return detail::Reflect(named.runtime->ShapeOf(named.id & ~asTYPEID_OBJHANDLE));
}

}  // namespace engine
