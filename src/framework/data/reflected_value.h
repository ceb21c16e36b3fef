#pragma once

#include <cstring>

#include "engine/core/type_info.h"

// An optional value, or a script's handle, is filled like the value that it holds.

/// The type of what a value of `type` holds: its own, unless it is optional.
inline const engine::TypeInfo& HeldType(const engine::TypeInfo& type) {
    return type.Kind() == engine::TypeKind::Optional ? type.Element() : type;
}

/// Where to write the `HeldType`. An optional is given a new value for that.
inline void* EmplaceHeld(const engine::TypeInfo& type, void* value) {
    if (type.Kind() != engine::TypeKind::Optional) return value;
    type.Clear(value);
    return type.Append(value);
}

/// The same for a list that is about to be filled.
inline void* EmplaceEmptyList(const engine::TypeInfo& type, void* list) {
    void* held = EmplaceHeld(type, list);
    HeldType(type).Clear(held);
    return held;
}

/// Copies the bytes, so that a 32-bit integer may also be stored into an enumeration.
template <class Plain>
void StorePlain(void* target, Plain value) {
    std::memcpy(target, &value, sizeof value);
}
