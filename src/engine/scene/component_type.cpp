/*
 * Keeps the registered component types, found by C++ type when an object is at hand and by name
 * when a file asks for one.
 */
#include "engine/scene/component_type.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/errors.h"

namespace engine {
namespace {

// The entries live in byId, and byName points at them; an unordered_map keeps its elements in
// place as it grows. The name keys are views, so their text must last as long.
struct Registry {
    std::unordered_map<std::type_index, ComponentType> byId;
    std::unordered_map<std::string_view, const ComponentType*> byName;
};

Registry& Types() {
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterComponent(const std::type_info& id, const ComponentType& type) {
    // Comes before the name check, which would otherwise reject a type registered twice.
    if (FindComponentType(id)) return;
    if (FindComponentType(type.info.Name())) {
        throw InvalidOperationError("Two component types are called " + type.info.Name());
    }
    Types().byName[type.info.Name()] = &Types().byId.emplace(id, type).first->second;
}

const ComponentType* FindComponentType(std::string_view name) {
    const auto found = Types().byName.find(name);
    return found == Types().byName.end() ? nullptr : found->second;
}

const ComponentType* FindComponentType(const std::type_info& id) {
    const auto found = Types().byId.find(id);
    return found == Types().byId.end() ? nullptr : &found->second;
}

}  // namespace engine
