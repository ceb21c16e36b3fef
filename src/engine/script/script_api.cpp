#include "engine/script/script_api.h"

#include <fmt/core.h>

#include "engine/core/errors.h"

namespace engine {

using detail::BoundType;

NamespaceBinder& NamespaceBinder::Add(const char* head, Role role, const detail::HostFunction& function) {
    m_api.m_functions.push_back({m_name, {head, role, function}});
    return *this;
}

namespace detail {

NamespaceBinder ClassBinderBase::Statics() const {
    return m_api.Namespace(m_type.name);
}

void ClassBinderBase::Add(const char* head, Role role, const HostFunction& function) {
    m_type.members.push_back({head, role, function});
}

void ClassBinderBase::AddNumber(const char* name, const ScriptTypeRef& type, const void* object,
                                const void* number) {
    const auto offset = static_cast<const char*>(number) - static_cast<const char*>(object);
    m_type.numbers.push_back({name, &type, static_cast<int>(offset)});
}

void ClassBinderBase::AddScript(const char* members) {
    m_type.scriptMembers += fmt::format("    {}\n", members);
}

}  // namespace detail

ScriptApi::ScriptApi() {
    Class<Object, void>("Object");
    Namespace("").Function("Exists(handle)", [](ScriptIn handle) { return handle.Exists(); });
}

BoundType& ScriptApi::AddType(const char* name, Kind kind, const std::type_info& type) {
    if (Find(type)) throw InvalidOperationError(fmt::format("The type {} is bound twice", name));
    m_types.push_back({name, kind, &type});
    m_byType.emplace(type, &m_types.back());
    return m_types.back();
}

const BoundType* ScriptApi::Find(const std::type_info& type) const {
    const auto found = m_byType.find(type);
    return found == m_byType.end() ? nullptr : found->second;
}

const BoundType& ScriptApi::Get(const std::type_info& type) const {
    if (const BoundType* bound = Find(type)) return *bound;
    throw InvalidOperationError(fmt::format("The type {} is not bound for scripts", ShortTypeName(type)));
}

const BoundType* ScriptApi::BaseOf(const BoundType& type) const {
    return type.base ? &Get(*type.base) : nullptr;
}

bool ScriptApi::IsKindOf(const BoundType& type, const BoundType& ancestor) const {
    return &type == &ancestor || (type.base && IsKindOf(*BaseOf(type), ancestor));
}

void* ScriptApi::Convert(void* address, const BoundType& from, const std::type_info& to) const {
    void* upward = address;
    for (const BoundType* type = &from; type; type = BaseOf(*type)) {
        if (*type->type == to) return upward;
        if (type->base) upward = type->toBase(upward);
    }
    const BoundType* wanted = Find(to);
    if (!wanted || !wanted->fromBase) return nullptr;
    void* base = Convert(address, from, *wanted->base);
    return base ? wanted->fromBase(base) : nullptr;
}

}  // namespace engine
