/*
 * Spells the host's binding records as AngelScript declarations and class source. `OfType` and
 * `OfParameter` write single types, `OfParameters` joins them with the names in a binding's head,
 * and the public writers wrap the result as a function, member, callback or class. A `Style`
 * travels down with each request and says which leading parameters to leave out and whether `?`
 * may be used. Function types are spelled through the table of callback names, which the
 * constructor fills.
 */
#include "engine/script/interpreter/declarations.h"

#include <fmt/core.h>

#include "engine/core/errors.h"

namespace engine::detail {
namespace {

using Form = ScriptTypeRef::Form;
using Role = BoundFunction::Role;

/// The parameters that `head` lists, each "name" or "name = default".
std::vector<std::string> ListedParameters(std::string_view head) {
    // Commas split only at depth 1, so defaults may contain calls: "Move(to, speed = Vec(1, 2))"
    // gives "to" and "speed = Vec(1, 2)". The depth falls before a character is stored and rises
    // after it, which leaves out the outer brackets but keeps the inner ones. "Move" and "Move()"
    // both give an empty list.
    std::vector<std::string> listed;
    int depth = 0;
    for (const char c : head) {
        if (c == ')') --depth;
        if (depth == 1 && c == ',') {
            listed.emplace_back();
        } else if (depth > 0) {
            if (listed.empty()) listed.emplace_back();
            if (c != ' ' || !listed.back().empty()) listed.back() += c;
        }
        if (c == '(') ++depth;
    }
    return listed;
}

/// One for each parameter that scripts write; those that `head` leaves out get made-up names.
std::vector<std::string> NamedParameters(const ScriptTypeRef& signature, std::string_view head,
                                         size_t skipped) {
    // `parts[0]` is the result, so a method with four parts and its object skipped has 4 - 1 - 1 =
    // 2 parameters. A head must name all of them or none; with none they become p1 and p2.
    std::vector<std::string> names = ListedParameters(head);
    const size_t count = signature.parts.size() - 1 - skipped;
    if (!names.empty() && names.size() != count)
        throw InvalidOperationError(fmt::format("The binding {} takes {} parameters", head, count));
    while (names.size() < count) names.push_back(fmt::format("p{}", names.size() + 1));
    return names;
}

// Script properties are methods with the prefix `get_` or `set_`. "Construct" serves only the
// backing functions, since constructors are declared in other forms.
std::string NameOfFunction(const BoundFunction& function) {
    std::string name = function.head.substr(0, function.head.find('('));
    switch (function.role) {
        case Role::Getter: return "get_" + name;
        case Role::Setter: return "set_" + name;
        case Role::Constructor: return "Construct";
        default: return name;
    }
}

}  // namespace

std::pair<std::string, std::string> SplitScope(std::string_view name) {
    const size_t at = name.rfind("::");
    if (at == std::string_view::npos) return {"", std::string(name)};
    return {std::string(name.substr(0, at)), std::string(name.substr(at + 2))};
}

// The key is the signature without a name, so two callbacks of one shape could not be told apart
// and the second is refused. Spelling a callback that takes another one looks that up here, so the
// inner one must come earlier in `Callbacks()`.
Declarations::Declarations(const ScriptApi& api) : m_api(api) {
    for (const BoundCallback& callback : api.Callbacks()) {
        const auto [named, isNew] =
            m_callbackNames.emplace(OfCallback("", *callback.signature), callback.name);
        if (!isNew)
            throw InvalidOperationError(
                fmt::format("{} is the same shape as {}", callback.name, named->second));
    }
}

// An extensible "A::B" becomes "Host::IB". The scope is dropped, so the last parts of extensible
// names must differ.
std::string Declarations::NameOf(const BoundType& type) {
    return type.kind == BoundType::Kind::Extensible ? "Host::I" + SplitScope(type.name).second : type.name;
}

std::string Declarations::BackingOf(const BoundType& type) {
    return "Host::Base" + SplitScope(type.name).second;
}

// Enums and value classes are copied; other bound types are held by handle, hence the "@". A form
// without a case of its own becomes `object`.
std::string Declarations::OfType(const ScriptTypeRef& type) const {
    switch (type.form) {
        case Form::Builtin: return type.builtin;
        case Form::Text: return "string";
        case Form::List: return fmt::format("array<{}>@", OfType(*type.parts[0]));
        case Form::Bound: {
            const BoundType& bound = m_api.Get(*type.bound);
            const bool isCopied = bound.kind == BoundType::Kind::Enum || bound.kind == BoundType::Kind::Value;
            return NameOf(bound) + (isCopied ? "" : "@");
        }
        case Form::Function: {
            const std::string shape = OfCallback("", type);
            const auto named = m_callbackNames.find(shape);
            if (named == m_callbackNames.end())
                throw InvalidOperationError("No callback is named for " + shape);
            return named->second + "@";
        }
        default: return "object";
    }
}

// Callbacks and script classes cannot declare `?` parameters, so without `takesAnyType` a `Value`
// is written `const object&in`. Texts and value classes go by `const &in`, and host functions take
// lists as handles to const arrays.
std::string Declarations::OfParameter(const ScriptTypeRef& type, bool takesAnyType) const {
    if (type.form == Form::Out) return "?&out";
    if (type.form == Form::In || (type.form == Form::AnyValue && takesAnyType)) return "const ?&in";
    const bool isValue = type.form == Form::Text || type.form == Form::AnyValue ||
                         (type.form == Form::Bound && m_api.Get(*type.bound).kind == BoundType::Kind::Value);
    if (isValue) return fmt::format("const {}&in", OfType(type));
    return type.form == Form::List && takesAnyType ? "const " + OfType(type) : OfType(type);
}

// Index 1 steps over the result and `skipped` over the object: for a method, the first name goes
// with `parts[2]`. A name still carries its default, so "speed = 1" ends up as "float speed = 1".
std::string Declarations::OfParameters(const ScriptTypeRef& signature, std::string_view head,
                                       Style style) const {
    const std::vector<std::string> names = NamedParameters(signature, head, style.skipped);
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += ", ";
        text += OfParameter(*signature.parts[1 + style.skipped + i], style.takesAnyType);
        if (style.named) text += " " + names[i];
    }
    return text;
}

std::string Declarations::OfCallback(std::string_view name, const ScriptTypeRef& signature) const {
    return fmt::format("{} {}({})", OfType(*signature.parts[0]), name,
                       OfParameters(signature, "", {.named = false}));
}

// Accessors give up `?` because a property has one type, on which its getter and setter must
// agree. A failure is thrown again with the head in front, to tell which binding caused it.
std::string Declarations::Declare(const BoundFunction& function, Style style, bool isConst) const {
    const ScriptTypeRef& signature = *function.function.signature;
    if (function.role == Role::Getter || function.role == Role::Setter) style.takesAnyType = false;
    try {
        return fmt::format("{} {}({}){}", OfType(*signature.parts[0]), NameOfFunction(function),
                           OfParameters(signature, function.head, style), isConst ? " const" : "");
    } catch (const InvalidOperationError& failure) {
        throw InvalidOperationError(fmt::format("{}: {}", function.head, failure.what()));
    }
}

std::string Declarations::OfFunction(const BoundFunction& function) const {
    return Declare(function, {.takesAnyType = true}, false);
}

std::string Declarations::OfMember(const BoundType& type, const BoundFunction& member) const {
    const bool isValue = type.kind == BoundType::Kind::Value;
    // A cast of an event's `const object&in` gives a const handle, which must still reach its target's
    // members.
    const bool isConst =
        isValue ? member.function.keepsSelfUnchanged : type.kind == BoundType::Kind::Reference;
    // A method's signature begins with the object, which scripts do not write; a constructor's
    // does not, so nothing is skipped below.
    if (member.role != Role::Constructor)
        return Declare(member, {.skipped = 1, .takesAnyType = true}, isConst);
    const std::string parameters =
        OfParameters(*member.function.signature, member.head, {.takesAnyType = true});
    // A value constructor fills memory that the engine provides and returns nothing, while a
    // reference type has a factory that returns a handle. `explicit` keeps one-parameter
    // constructors from acting as silent conversions.
    return isValue ? fmt::format("void f({}) explicit", parameters)
                   : fmt::format("{}@ f({})", type.name, parameters);
}

// Nothing is skipped here: the object stays the first parameter, where the forwarder passes
// `this`.
std::string Declarations::OfBacking(const BoundFunction& member) const {
    return OfCallback("Do_" + NameOfFunction(member), *member.function.signature);
}

// For "Jump(height = 1)" on "A::B" this writes `void Jump(float height = 1) {
// Host::BaseB::Do_Jump(this, height); }`. The argument is the text up to the first space, so a
// default needs a space before its `=`.
std::string Declarations::OfForwarder(const BoundType& type, const BoundFunction& member) const {
    const ScriptTypeRef& signature = *member.function.signature;
    std::string arguments = "this";
    for (const std::string& parameter : NamedParameters(signature, member.head, 1))
        arguments += ", " + parameter.substr(0, parameter.find(' '));
    const std::string head = member.role == Role::Constructor
                                 ? fmt::format("{}({})", SplitScope(type.name).second,
                                               OfParameters(signature, member.head, {.skipped = 1}))
                                 : Declare(member, {.skipped = 1}, false);
    const bool answers = OfType(*signature.parts[0]) != "void";
    return fmt::format("    {} {{ {}{}::Do_{}({}); }}\n", head, answers ? "return " : "", BackingOf(type),
                       NameOfFunction(member), arguments);
}

// The class derives from the script class of its base, if there is one, and from the interface by
// which the host knows it. The empty constructor is always written, so a bound constructor must
// take at least one script parameter to differ from it.
std::string Declarations::OfScriptClass(const BoundType& type) const {
    const auto [space, name] = SplitScope(type.name);
    const BoundType* base = m_api.BaseOf(type);
    std::string text = fmt::format("abstract class {0} : {1}{2} {{\n    {0}() {{}}\n", name,
                                   base ? base->name + ", " : "", NameOf(type));
    for (const BoundFunction& member : type.members) text += OfForwarder(type, member);
    text += type.scriptMembers + "}\n";
    return space.empty() ? text : fmt::format("namespace {} {{\n{}}}\n", space, text);
}

}  // namespace engine::detail
