/*
 * Loads a script image into a runtime of its own and calls into it by name. Classes, factories and
 * static functions are found by searching the module from its start, methods through the runtime,
 * and whatever is found runs through a ScriptCall. An argument count picks the overload, while the
 * argument types play no part in the choice here. The constructor must finish loading before
 * anything can be looked up.
 */
#include "engine/script/script_domain.h"

#include <fmt/core.h>

#include "engine/script/interpreter/main_thread_releases.h"
#include "engine/script/interpreter/runtime.h"

namespace engine {
namespace {

using namespace AngelScript;

asITypeInfo* FindClass(const asIScriptModule& module, std::string_view name) {
    for (asUINT i = 0; i < module.GetObjectTypeCount(); ++i) {
        asITypeInfo* type = module.GetObjectTypeByIndex(i);
        // The suffix test spares building the dotted name for most classes. It is not enough
        // alone: "Game.LevelRow" also ends with "Row", which the full comparison then rejects.
        if (name.ends_with(type->GetName()) &&
            detail::DottedName(type->GetNamespace(), type->GetName()) == name)
            return type;
    }
    return nullptr;
}

bool IsGenerated(const asITypeInfo& type) {
    for (asUINT i = 0; i < type.GetBehaviourCount(); ++i) {
        asEBehaviours kind{};
        const char* file = type.GetBehaviourByIndex(i, &kind)->GetScriptSectionName();
        // The first constructor decides, by the section it was compiled from. A class without one,
        // or with no section name, counts as the scripts' own.
        if (kind == asBEHAVE_CONSTRUCT) return file && file == detail::kHostSection;
    }
    return false;
}

}  // namespace

ScriptDomain::ScriptDomain(std::shared_ptr<const ScriptApi> api, ByteView image) {
    // A damaged image throws here, before any runtime exists.
    ScriptImage parsed = ScriptImage::Parse(image);
    detail::MainThreadReleases::CarryOut();
    // Owned before it loads, so that a failing Load still ends the runtime through this deleter.
    m_runtime = {new detail::Runtime(std::move(api)), &detail::MainThreadReleases::Delete};
    m_runtime->Load(std::move(parsed));
}

ScriptObject ScriptDomain::Instantiate(std::string_view typeName, std::span<const Value> arguments) const {
    const asITypeInfo* type = FindClass(m_runtime->Module(), typeName);
    if (!type) return {};
    // For an abstract class the loop never starts, so it ends in the same error as a wrong
    // argument count.
    for (asUINT i = 0; i < type->GetFactoryCount() && !(type->GetFlags() & asOBJ_ABSTRACT); ++i) {
        asIScriptFunction& factory = *type->GetFactoryByIndex(i);
        if (factory.GetParamCount() == arguments.size())
            return ScriptCall(m_runtime->SignatureOf(factory), nullptr).Run(arguments).As<ScriptObject>();
    }
    throw ArgumentError(fmt::format("{} cannot be made with {} arguments", typeName, arguments.size()));
}

Value ScriptDomain::Invoke(const ScriptObject& object, std::string_view typeName, std::string_view method,
                           std::span<const Value> arguments) const {
    const asITypeInfo* type = FindClass(m_runtime->Module(), typeName);
    asIScriptFunction* found = type ? m_runtime->FindMethod(*type, method, arguments.size()) : nullptr;
    if (!found) return {};
    // The call gets a bare address, so the class must be checked first. An object from another
    // domain fails too, as its type is a different one even under the same name.
    if (!object.GetShape().info->DerivesFrom(type))
        throw InvalidCastError(fmt::format("A {} is no {} of this domain", object.TypeName(), typeName));
    return ScriptCall(m_runtime->SignatureOf(*found), object.Address()).Run(arguments);
}

Value ScriptDomain::InvokeStatic(std::string_view typeName, std::string_view method,
                                 std::span<const Value> arguments) const {
    const asIScriptModule& module = m_runtime->Module();
    for (asUINT i = 0; i < module.GetFunctionCount(); ++i) {
        asIScriptFunction& function = *module.GetFunctionByIndex(i);
        if (function.GetName() == method && function.GetParamCount() == arguments.size() &&
            detail::DottedName("", function.GetNamespace()) == typeName)
            return ScriptCall(m_runtime->SignatureOf(function), nullptr).Run(arguments);
    }
    return {};
}

std::vector<const ScriptType*> ScriptDomain::Types() const {
    std::vector<const ScriptType*> types;
    const asIScriptModule& module = m_runtime->Module();
    for (asUINT i = 0; i < module.GetObjectTypeCount(); ++i) {
        const asITypeInfo& type = *module.GetObjectTypeByIndex(i);
        // Classes generated for the host's base types are in the module as well, but no script
        // declared them.
        if (!IsGenerated(type))
            types.push_back(&static_cast<const ScriptType&>(Reflect(m_runtime->ShapeOf(type.GetTypeId()))));
    }
    return types;
}

size_t ScriptDomain::LiveCount() {
    return detail::Runtime::LiveCount();
}

}  // namespace engine
