/*
 * Gives a held value its exact type, its text form and the error for a failed read. The text comes
 * from a set of overloads visited over the variant, where numbers and strings fall to the generic
 * one. Type names are demangled and stripped of their namespaces.
 */
#include "engine/core/value.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>
#include <fmt/core.h>

#include "engine/core/errors.h"

namespace engine {
namespace {

std::string TextOf(std::monostate) {
    return {};
}
std::string TextOf(bool value) {
    return value ? "True" : "False";
}
std::string TextOf(const std::any& value) {
    return ShortTypeName(value.type());
}
std::string TextOf(const auto& value) {
    return fmt::format("{}", value);
}

std::string TextOf(const Ref<Object>& ref) {
    const Object* object = ref.Get();
    // `typeid` on the object itself gives its dynamic type, so a derived class shows its own name.
    return object ? ShortTypeName(typeid(*object)) : "null";
}

}  // namespace

const std::type_info& Value::Type() const {
    if (IsNone()) return typeid(void);
    // Visiting would report `std::any` itself, so its content is asked first.
    if (const auto* other = std::get_if<std::any>(&m_held)) return other->type();
    return std::visit([](const auto& held) -> const std::type_info& { return typeid(held); }, m_held);
}

std::string Value::ToString() const {
    return std::visit([](const auto& held) { return TextOf(held); }, m_held);
}

void Value::ThrowNotA(const std::type_info& wanted) const {
    throw InvalidCastError(fmt::format("Cannot read {} as {}", IsNone() ? "none" : ShortTypeName(Type()),
                                       ShortTypeName(wanted)));
}

std::string ShortTypeName(const std::type_info& type) {
    if (type == typeid(std::string)) return "string";
    // The demangler allocates with `malloc`, hence `std::free`. It answers null on failure, and
    // then the raw name serves.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    const std::string name = demangled ? demangled.get() : type.name();
    // Searches backwards from the first `<`, so that "::" inside template arguments is passed
    // over: "engine::Ref<engine::Object>" becomes "Ref<engine::Object>".
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace engine
