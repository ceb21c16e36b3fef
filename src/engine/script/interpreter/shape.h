#pragma once

#include <memory>
#include <string>
#include <vector>

#include <angelscript.h>

#include "engine/script/bound_types.h"

namespace engine::detail {

namespace as = AngelScript;

class Runtime;

/// What one domain knows about the type of a script variable.
struct Shape {
    enum class Kind {
        Void,
        Bool,
        Integer,  ///< Enumerations too.
        Real,
        Text,
        Any,  ///< An `AnyValue`.
        TypeToken,
        HostValue,
        HostObject,  ///< A `HostBox`.
        Class,       ///< A script class or interface.
        List,
        Function,
        Other,  ///< A dictionary.
    };

    /// Whether its objects are counted, and so can be reached by handle.
    bool IsCounted() const { return kind >= Kind::HostObject; }

    Runtime* runtime;
    Kind kind;
    /// With dots.
    std::string name;
    int id = 0;
    as::asITypeInfo* info = nullptr;
    bool isHandle = false;
    bool isSigned = true;
    size_t size = 0;
    const BoundType* bound = nullptr;
    /// Of a list or a type token.
    const Shape* element = nullptr;
    /// Made on first use.
    mutable std::unique_ptr<TypeInfo> reflection;
};

/// The shapes of a function's result and parameters. A counted type is always given as its handle.
struct Signature {
    struct Part {
        /// Null for a parameter that takes any type.
        const Shape* shape;
        bool isReference;
        /// Whether it was declared as a handle.
        bool isHandle;
        /// A reference that the function may write through.
        bool isOutput = false;
    };

    Runtime* runtime;
    as::asIScriptFunction* function;
    Part result;
    std::vector<Part> parameters;
};

/// Describes the variables of that shape.
const TypeInfo& Reflect(const Shape& shape);

}  // namespace engine::detail
