#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/type_info.h"
#include "engine/core/value.h"

namespace engine {

namespace detail {
struct Shape;
}

/// Holds something that lives in a script domain: an object of a script class, an array, a dictionary or a
/// function. It keeps that thing and its whole domain alive. Copies are equal and share it. Any thread may
/// drop a copy: when it is the last, the release waits for the main thread, where the scripts run.
class ScriptObject {
public:
    ScriptObject() = default;
    /// Takes a reference of its own to `target`, which may be null.
    ScriptObject(const detail::Shape& shape, void* target);

    explicit operator bool() const { return m_target != nullptr; }
    bool operator==(const ScriptObject& other) const { return m_target == other.m_target; }

    /// With dots, as "Game.LevelRow". Like all below, it throws `NullReferenceError` when this is empty.
    const std::string& TypeName() const;
    /// What its `ToString` answers, else the type's name.
    std::string ToString() const;

    /// The host-side object: the adaptor through which host code sees it as a `T`. The pointer keeps the
    /// script object alive. Throws `InvalidCastError` when its class does not extend `T`.
    template <class T>
    std::shared_ptr<T> As() const {
        return std::static_pointer_cast<T>(HostSide(typeid(T)));
    }

    /// The address that its `TypeInfo` works on; null when this is empty.
    void* Address() const { return m_target.get(); }
    const detail::Shape& GetShape() const;

private:
    std::shared_ptr<void> HostSide(const std::type_info& type) const;

    const detail::Shape* m_shape = nullptr;
    std::shared_ptr<void> m_target;
};

/// Describes a script class (a record), an array (a list), a handle (an optional) or a script enumeration.
/// It lives as long as its domain, and a later domain may use its address again: do not cache by that.
class ScriptType : public TypeInfo {
public:
    using TypeInfo::TypeInfo;

    /// With dots, as "Game.LevelRow".
    virtual const std::string& FullName() const = 0;
    /// Holds the object or array at `address`, such as one that `Create` made.
    virtual ScriptObject Hold(void* address) const = 0;
};

}  // namespace engine
