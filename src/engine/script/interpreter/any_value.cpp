/*
 * Gives scripts the type `object`, a variable that can hold a value of another type, and the empty
 * type token `typeof<T>`. A write pairs the argument's address with its shape, reads it into a
 * `Value` and passes that to `Set`; a read takes the `Value` from `Get` and writes it to the
 * caller's variable. An `AnyValue` holds either an address with one engine reference or a plain
 * `Value`, and a non-null `m_object` marks the first state.
 */
#include "engine/script/interpreter/any_value.h"

#include <utility>

#include "engine/script/interpreter/runtime.h"

namespace engine::detail {
namespace {

using Frame = as::asIScriptGeneric;

AnyValue& Self(Frame& frame) {
    return *static_cast<AnyValue*>(frame.GetObject());
}

ScriptSlot FirstArgument(Frame& frame) {
    return {Runtime::Of(frame).ShapeOf(frame.GetArgTypeId(0)), frame.GetArgAddress(0)};
}

void Construct(Frame* frame) {
    new (frame->GetObject()) AnyValue();
}

void Assign(Frame* frame) {
    Self(*frame).Set(FirstArgument(*frame).ReadValue(), Runtime::Of(*frame));
    frame->SetReturnAddress(frame->GetObject());
}

// `Set` begins by clearing, which reads `m_object`, so the raw memory must become an empty
// `AnyValue` first.
void ConstructFrom(Frame* frame) {
    Construct(frame);
    Self(*frame).Set(FirstArgument(*frame).ReadValue(), Runtime::Of(*frame));
}

void Destruct(Frame* frame) {
    Self(*frame).~AnyValue();
}

void Convert(Frame* frame) {
    FirstArgument(*frame).WriteValue(Self(*frame).Get());
}

void Cast(Frame* frame) {
    FirstArgument(*frame).TryWriteValue(Self(*frame).Get());
}

void IsNone(Frame* frame) {
    frame->SetReturnByte(Self(*frame).Get().IsNone());
}

// A script object is asked for its own text. The return location is raw memory, so the string is
// constructed there, not assigned.
void ToText(Frame* frame) {
    const Value value = Self(*frame).Get();
    const auto* object = value.TryGet<ScriptObject>();
    std::string text = object ? object->ToString() : value.ToString();
    new (frame->GetAddressOfReturnLocation()) std::string(std::move(text));
}

// The token has no state: its `T` is part of the type itself. The callback accepts each `T`, and
// the `int&in` of the constructor is the hidden type argument that the engine passes to templates.
void InstallTypeToken(Runtime& runtime) {
    as::asIScriptEngine& engine = runtime.Engine();
    const auto nothing = as::asFUNCTION(+[](Frame*) {});
    const auto accept = as::asFUNCTION(+[](Frame* frame) { frame->SetReturnByte(true); });
    runtime.Check(engine.RegisterObjectType("typeof<class T>", 1, as::asOBJ_VALUE | as::asOBJ_TEMPLATE));
    runtime.Check(engine.RegisterObjectBehaviour("typeof<T>", as::asBEHAVE_TEMPLATE_CALLBACK,
                                                 "bool f(int&in, bool&out)", accept, as::asCALL_GENERIC));
    runtime.Check(engine.RegisterObjectBehaviour("typeof<T>", as::asBEHAVE_CONSTRUCT, "void f(int&in)",
                                                 nothing, as::asCALL_GENERIC));
    runtime.Check(engine.RegisterObjectBehaviour("typeof<T>", as::asBEHAVE_DESTRUCT, "void f()", nothing,
                                                 as::asCALL_GENERIC));
}

}  // namespace

void AnyValue::Install(Runtime& runtime) {
    as::asIScriptEngine& engine = runtime.Engine();
    const auto behaviour = [&](as::asEBehaviours kind, const char* declaration, void (*function)(Frame*)) {
        runtime.Check(engine.RegisterObjectBehaviour("object", kind, declaration, as::asFUNCTION(function),
                                                     as::asCALL_GENERIC));
    };
    const auto method = [&](const char* declaration, void (*function)(Frame*)) {
        runtime.Check(
            engine.RegisterObjectMethod("object", declaration, as::asFUNCTION(function), as::asCALL_GENERIC));
    };

    // `asOBJ_GC` lets the collector look inside the variable, for which it needs the two reference
    // behaviours below.
    runtime.Check(engine.RegisterObjectType("object", sizeof(AnyValue), as::asOBJ_VALUE | as::asOBJ_GC));
    behaviour(as::asBEHAVE_CONSTRUCT, "void f()", Construct);
    behaviour(as::asBEHAVE_CONSTRUCT, "void f(const object&in)", ConstructFrom);
    behaviour(as::asBEHAVE_CONSTRUCT, "void f(const ?&in) explicit", ConstructFrom);
    behaviour(as::asBEHAVE_DESTRUCT, "void f()", Destruct);
    behaviour(as::asBEHAVE_RELEASEREFS, "void f(int&in)", [](Frame* frame) { Self(*frame).Clear(); });
    // A script object left in `m_value` is empty or belongs to another runtime, so this collector
    // is shown `m_object` alone.
    behaviour(as::asBEHAVE_ENUMREFS, "void f(int&in)", [](Frame* frame) {
        if (void* object = Self(*frame).m_object) frame->GetEngine()->GCEnumCallback(object);
    });
    method("object& opAssign(const object&in)", Assign);
    method("object& opAssign(const ?&in)", Assign);
    method("void opConv(?&out) const", Convert);
    method("void opCast(?&out) const", Cast);
    method("bool get_isNone() const", IsNone);
    method("string ToString() const", ToText);
    InstallTypeToken(runtime);
}

Value AnyValue::Get() const {
    return m_object ? Value::Of(ScriptObject(*m_shape, m_object)) : m_value;
}

// The old object is released before the new one gets its reference. When both are the same,
// `value` has to keep it alive in between.
void AnyValue::Set(const Value& value, const Runtime& runtime) {
    Clear();
    const auto* object = value.TryGet<ScriptObject>();
    if (object && *object && object->GetShape().runtime == &runtime) {
        m_shape = &object->GetShape();
        m_object = object->Address();
        runtime.Engine().AddRefScriptObject(m_object, m_shape->info);
    } else {
        m_value = value;
    }
}

// `m_object` becomes null before the release, because releasing can run script code that comes
// back to this variable. A second call, as from the destructor after the collector, then releases
// nothing.
void AnyValue::Clear() {
    m_value = {};
    if (void* object = std::exchange(m_object, nullptr))
        m_shape->runtime->Engine().ReleaseScriptObject(object, m_shape->info);
}

}  // namespace engine::detail
