#pragma once

#include <optional>
#include <string_view>

#include "engine/core/reflection.h"

namespace rapidjson {
class JsonValue;
}

/// Maps the JSON of configuration columns onto host or script values: numbers, booleans, texts, lists and
/// records, whose members are matched to fields by exact name.
///
/// A null and an empty array map to none, and so does a number that the target cannot hold, with two console
/// lines. A field mapped to none is emptied if it is a text, a container or a handle, and otherwise keeps its
/// value. Any other value that does not fit its target throws `InvalidCastError` before anything is changed.
class rcjson {
public:
    /// Answers false, and leaves the target alone, when the text maps to none. Throws
    /// `rapidjson::DocumentParseError` for a text that is not JSON.
    static bool ToObject(std::string_view json, const engine::TypeInfo& type, void* target);
    static bool ReadValue(const engine::TypeInfo& type, void* target, const rapidjson::JsonValue& value);

    template <class T>
    static std::optional<T> ToObject(std::string_view json) {
        T target{};
        if (!ToObject(json, engine::TypeOf<T>(), &target)) return std::nullopt;
        return target;
    }

    /// The element type of a list; null for any other type.
    static const engine::TypeInfo* getEMType(const engine::TypeInfo& type);
};
