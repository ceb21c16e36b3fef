/*
 * Moves values between the host and scripts in both directions. When a script calls the host,
 * HostCall wraps the interpreter's frame and gives out slots that lie directly on its argument and
 * return memory. When the host calls a script, ScriptCall borrows a context, makes a variable for
 * each argument, passes these into the prepared context, executes it and reads the result from
 * there. Such a result slot points into the context, so it must be read before the ScriptCall is
 * destroyed and gives the context back.
 */
#include "engine/script/script_call.h"

#include <cstring>

#include "engine/core/errors.h"
#include "engine/script/interpreter/runtime.h"

namespace engine {
namespace {

using namespace AngelScript;
using detail::Shape;
using detail::Signature;

asIScriptFunction& FunctionOf(const ScriptObject& function) {
    if (function.GetShape().kind != Shape::Kind::Function)
        throw InvalidCastError(function.TypeName() + " is no function");
    return *static_cast<asIScriptFunction*>(function.Address());
}

/// Delegate objects come and go, so their signature is that of the method which they call.
asIScriptFunction& CalleeOf(asIScriptFunction& function) {
    return function.GetFuncType() == asFUNC_DELEGATE ? *function.GetDelegateFunction() : function;
}

}  // namespace

DelegateId detail::IdOfFunction(const ScriptObject& function) {
    asIScriptFunction& held = FunctionOf(function);
    // Two delegates made separately for the same object and method get equal ids, as neither part
    // is the delegate's own address. A plain function has a null object.
    return {held.GetDelegateObject(), {reinterpret_cast<uintptr_t>(&CalleeOf(held))}};
}

HostCall::HostCall(asIScriptGeneric& frame, const Signature& signature, const Shape* self, bool isConstructor)
    : m_frame(frame), m_signature(signature), m_self(self), m_isConstructor(isConstructor) {
    // An output is a temporary of the interpreter, which copies it to the caller's variable after the call.
    // Objects in it are made new and handles are null, but a number or a truth value holds whatever its place
    // on the stack last held.
    for (asUINT position = 0; position < signature.parameters.size(); ++position) {
        if (!signature.parameters[position].isOutput) continue;
        const ScriptSlot output = Parameter(position);
        const Shape::Kind kind = output.GetShape().kind;
        if (kind == Shape::Kind::Bool || kind == Shape::Kind::Integer || kind == Shape::Kind::Real)
            output.WriteDefault();
    }
}

ScriptSlot HostCall::Argument(size_t index) const {
    // The decrement runs even when the comparison fails, so the object takes index 0 and the
    // parameters move up by one: Argument(2) of a method is Parameter(1). Without `m_self`, or in
    // a constructor, it is skipped, and Argument(2) is Parameter(2).
    if (m_self && !m_isConstructor && index-- == 0) return {*m_self, m_frame.GetObject()};
    return Parameter(static_cast<asUINT>(index));
}

ScriptSlot HostCall::Parameter(unsigned position) const {
    const Signature::Part& parameter = m_signature.parameters[position];
    // A parameter without a fixed shape takes that of the argument which this call passes.
    const Shape& shape =
        parameter.shape ? *parameter.shape : m_signature.runtime->ShapeOf(m_frame.GetArgTypeId(position));
    return {shape,
            parameter.isReference ? m_frame.GetArgAddress(position) : m_frame.GetAddressOfArg(position)};
}

ScriptSlot HostCall::Result() {
    detail::Runtime& runtime = *m_signature.runtime;
    const bool buildsSelf = m_self && m_isConstructor;
    const Shape& shape = buildsSelf ? *m_self : *m_signature.result.shape;
    void* address = buildsSelf ? m_frame.GetObject() : m_frame.GetAddressOfReturnLocation();
    runtime.Construct(shape, address);
    if (shape.kind == Shape::Kind::HostObject && !m_isConstructor &&
        (m_self || !m_signature.parameters.empty()))
        m_lender = Argument(0).TenureOfHost();
    return {shape, address, &m_lender};
}

ScriptCall::ScriptCall(const Signature& function, void* self)
    : m_signature(function),
      m_function(function.function),
      m_self(self),
      m_keepAlive(function.runtime->weak_from_this().lock()) {
    // This must come before the context is acquired: no destructor runs for a constructor that
    // throws, so nothing would give the context back.
    if (function.parameters.size() > kMaxArguments)
        throw ArgumentError(std::string(m_function->GetName()) +
                            " has too many parameters for the host to call");
    m_context = &function.runtime->AcquireContext();
}

ScriptCall::ScriptCall(const ScriptObject& function)
    : ScriptCall(function.GetShape().runtime->SignatureOf(CalleeOf(FunctionOf(function))), nullptr) {
    // The signature is the callee's, but the delegate itself must run, since it brings the object
    // that `m_self`, null here, does not.
    m_function = &FunctionOf(function);
}

ScriptCall::~ScriptCall() {
    detail::Runtime& runtime = *m_signature.runtime;
    // The context goes first, because it may still hold addresses of the variables deleted below.
    runtime.ReleaseContext(*m_context);
    for (size_t i = 0; i < m_argumentCount; ++i)
        runtime.DeleteVariable(*m_signature.parameters[i].shape, m_arguments[i]);
}

ScriptSlot ScriptCall::NextArgument() {
    const Shape& shape = *m_signature.parameters.at(m_argumentCount).shape;
    if (!m_loan && shape.kind == Shape::Kind::HostObject) m_lender.guard = AnyRef(&m_loan.emplace());
    void* address = m_signature.runtime->NewVariable(shape);
    // Counted only once it exists, so the destructor deletes just what was made, even when writing
    // the argument throws.
    m_arguments[m_argumentCount++] = address;
    return {shape, address, &m_lender};
}

void ScriptCall::PassArgument(unsigned index) {
    const Signature::Part& parameter = m_signature.parameters[index];
    void* address = m_arguments[index];
    // A handle's variable holds a pointer to the object, while any other variable is the value
    // itself. A null pointer is passed on only where the parameter is declared as a handle.
    void* object = parameter.shape->isHandle ? *static_cast<void**>(address) : address;
    if (!object && !parameter.isHandle) detail::ThrowNullReference(false);
    if (parameter.isReference) {
        m_context->SetArgAddress(index, parameter.isHandle ? address : object);
    } else if (parameter.shape->id & asTYPEID_MASK_OBJECT) {
        // The context takes its own copy or reference, so the variable still has to be deleted by
        // the destructor.
        m_context->SetArgObject(index, object);
    } else {
        std::memcpy(m_context->GetAddressOfArg(index), address, parameter.shape->size);
    }
}

void ScriptCall::Run() {
    // The object and the arguments can only be set on a prepared context, so this comes first.
    m_context->Prepare(m_function);
    if (m_self) m_context->SetObject(m_self);
    for (unsigned i = 0; i < m_argumentCount; ++i) PassArgument(i);
    if (m_context->Execute() != asEXECUTION_FINISHED) m_signature.runtime->ThrowFailure(*m_context);
}

ScriptSlot ScriptCall::Result() const {
    const Signature::Part& result = m_signature.result;
    // Without the handle bit, the shape describes the returned object itself and not a pointer to
    // it.
    const Shape& shape = result.isHandle
                             ? *result.shape
                             : m_signature.runtime->ShapeOf(result.shape->id & ~asTYPEID_OBJHANDLE);
    return {shape, result.isReference ? m_context->GetReturnAddress() : m_context->GetAddressOfReturnValue()};
}

Value ScriptCall::Run(std::span<const Value> arguments) {
    for (const Value& argument : arguments) NextArgument().WriteValue(argument);
    Run();
    return Result().ReadValue();
}

}  // namespace engine
