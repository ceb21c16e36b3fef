/*
 * Looks up a type's fields and methods by name, and supplies throwing defaults for operations that
 * only some kinds have. A subclass overrides those that its kind supports, and a caller that picks
 * another gets an error naming both the operation and the type. Lookups go through the virtual
 * member lists, so they work for subclasses without being overridden.
 */
#include "engine/core/type_info.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/errors.h"

namespace engine {
namespace {

/// From the end, so that a type's own member hides that of its base.
template <class Member>
const Member* FindByName(std::span<const Member> members, std::string_view name) {
    const auto found =
        std::find_if(members.rbegin(), members.rend(), [&](const Member& m) { return m.name == name; });
    // Points into the array behind the span, so it holds only as long as the type keeps that
    // array.
    return found == members.rend() ? nullptr : &*found;
}

}  // namespace

bool FieldInfo::HasAttribute(std::string_view attribute) const {
    return std::find(attributes.begin(), attributes.end(), attribute) != attributes.end();
}

// This and the defaults below need no return statement, because `Refuse` is `[[noreturn]]`.
std::shared_ptr<void> TypeInfo::Create() const {
    Refuse("Create");
}
const TypeInfo& TypeInfo::Element() const {
    Refuse("Element");
}
size_t TypeInfo::Size(const void*) const {
    Refuse("Size");
}
void* TypeInfo::At(void*, size_t) const {
    Refuse("At");
}
void TypeInfo::Clear(void*) const {
    Refuse("Clear");
}
void* TypeInfo::Append(void*) const {
    Refuse("Append");
}
std::string TypeInfo::KeyAt(const void*, size_t) const {
    Refuse("KeyAt");
}
void* TypeInfo::Insert(void*, const std::string&) const {
    Refuse("Insert");
}
bool TypeInfo::SetObject(void*, Object*) const {
    Refuse("SetObject");
}
bool TypeInfo::SetResource(void*, const Shared<Resource>&) const {
    Refuse("SetResource");
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    return FindByName(Fields(), name);
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    return FindByName(Methods(), name);
}

void TypeInfo::Refuse(std::string_view operation) const {
    throw InvalidOperationError(fmt::format("{} does not apply to the type {}", operation, m_name));
}

}  // namespace engine
