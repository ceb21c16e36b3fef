#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {

/// A component type that files can name and templates can copy.
struct ComponentType {
    const TypeInfo& info;
    std::unique_ptr<Component> (*create)();
};

/// Registering a type again does nothing; another type of the same name throws `InvalidOperationError`.
void RegisterComponent(const std::type_info& id, const ComponentType& type);

/// Files name the type as the code does, without namespaces.
template <class T>
void RegisterComponent() {
    RegisterComponent(typeid(T), {TypeOf<T>(), [] { return std::unique_ptr<Component>(new T()); }});
}

template <class... T>
void RegisterComponents() {
    (RegisterComponent<T>(), ...);
}

/// Null for a type that is not registered.
const ComponentType* FindComponentType(std::string_view name);
const ComponentType* FindComponentType(const std::type_info& id);

}  // namespace engine
