/*
 * Fills and runs the descriptions of record types. A derived record takes over the fields and
 * methods of its base by wrapping each accessor, so that it first converts the record's pointer to
 * the base.
 */
#include "engine/core/host_types.h"

#include <algorithm>
#include <cstring>

namespace engine::detail {
namespace {

bool HoldsReferences(const TypeInfo& type) {
    if (type.Kind() == TypeKind::Reference) return true;
    if (type.Kind() == TypeKind::Optional) return HoldsReferences(type.Element());
    return std::ranges::any_of(type.Fields(),
                               [](const FieldInfo& field) { return HoldsReferences(*field.type); });
}

}  // namespace

bool RecordType::CopyIfPlain(void* to, const void* from) const {
    if (plainSize > 0) std::memcpy(to, from, plainSize);
    return plainSize > 0;
}

void RecordType::Check(void* record) const {
    for (const auto& check : checks) check(record);
}

void RecordType::AddField(const char* name, const TypeInfo& type, std::function<void*(void*)> address,
                          std::initializer_list<const char*> attributes) {
    // One field with a reference sets plainSize to 0 for good, and CopyIfPlain then refuses the
    // whole record.
    if (plainSize > 0 && HoldsReferences(type)) plainSize = 0;
    fields.push_back({name, &type, std::move(address), {attributes.begin(), attributes.end()}});
}

void RecordType::AddMethod(const char* name, std::function<void(void*, const Value&)> call) {
    methods.push_back({name, std::move(call)});
}

void RecordType::Inherit(const TypeInfo& baseType, void* (*toBase)(void*)) {
    base = &baseType;
    if (plainSize > 0 && HoldsReferences(baseType)) plainSize = 0;
    // The wrappers refer to the base's own entries, so the base must be fully described before
    // this call: adding to its lists later could move them.
    for (const FieldInfo& field : baseType.Fields()) {
        fields.emplace_back(field).address = [&field, toBase](void* record) {
            return field.address(toBase(record));
        };
    }
    for (const MethodInfo& method : baseType.Methods()) {
        methods.emplace_back(method).call = [&method, toBase](void* record, const Value& argument) {
            method.call(toBase(record), argument);
        };
    }
    // Asks the base when the check runs, so checks added to it later count too.
    checks.emplace_back([&baseType, toBase](void* record) { baseType.Check(toBase(record)); });
}

}  // namespace engine::detail
