#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/script/script_api.h"

namespace engine::detail {

/// "A::B::C" as "A::B" and "C".
std::pair<std::string, std::string> SplitScope(std::string_view name);

/// Writes bindings as script text. Throws `InvalidOperationError` for one that uses a type or a delegate
/// shape that is not bound.
class Declarations {
public:
    explicit Declarations(const ScriptApi& api);

    /// What variables of the type are declared as. Script objects of an extensible type are known to the
    /// host by an interface.
    static std::string NameOf(const BoundType& type);
    /// The namespace of the functions that the script class of an extensible type calls.
    static std::string BackingOf(const BoundType& type);

    std::string OfType(const ScriptTypeRef& type) const;
    std::string OfCallback(std::string_view name, const ScriptTypeRef& signature) const;
    std::string OfFunction(const BoundFunction& function) const;
    std::string OfMember(const BoundType& type, const BoundFunction& member) const;
    /// The function behind a member of an extensible type.
    std::string OfBacking(const BoundFunction& member) const;
    /// The abstract script class of an extensible type.
    std::string OfScriptClass(const BoundType& type) const;

private:
    struct Style {
        /// Leading parameters that scripts do not write.
        size_t skipped = 0;
        /// Whether a `Value` takes any type, which only host functions can.
        bool takesAnyType = false;
        bool named = true;
    };

    std::string OfParameter(const ScriptTypeRef& type, bool takesAnyType) const;
    std::string OfParameters(const ScriptTypeRef& signature, std::string_view head, Style style) const;
    std::string Declare(const BoundFunction& function, Style style, bool isConst) const;
    std::string OfForwarder(const BoundType& type, const BoundFunction& member) const;

    const ScriptApi& m_api;
    /// By the declaration without a name.
    std::map<std::string, std::string> m_callbackNames;
};

}  // namespace engine::detail
