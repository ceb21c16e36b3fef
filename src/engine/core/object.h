#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class Object;

namespace detail {

/// Outlives its object and is used again; the generation tells its tenants apart.
struct ObjectSlot {
    Object* object = nullptr;
    uint64_t generation = 0;
};

[[noreturn]] void ThrowNullReference(bool wasSet);

}  // namespace detail

/// Base of everything that a `Ref` can point to. Objects are made, followed and destroyed on the main thread.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// How many objects exist, for finding leaks.
    static size_t LiveCount();

protected:
    /// Makes every handle test false ahead of the destructor.
    void Retire();

private:
    friend class AnyRef;

    detail::ObjectSlot* m_slot;
};

/// The untyped part of a `Ref`.
class AnyRef {
public:
    AnyRef() = default;
    explicit AnyRef(const Object* object) {
        if (!object || !object->m_slot) return;
        m_slot = object->m_slot;
        m_generation = m_slot->generation;
    }

    /// The target, or null when there is none or it is gone.
    Object* GetObject() const {
        return m_slot && m_slot->generation == m_generation ? m_slot->object : nullptr;
    }
    explicit operator bool() const { return GetObject() != nullptr; }
    /// True when it was given a target, even one that is gone by now.
    bool WasSet() const { return m_slot != nullptr; }
    size_t Hash() const { return std::hash<const void*>()(m_slot); }

    /// Identity: handles to one object stay equal, and apart from all others, after it is gone.
    bool operator==(const AnyRef&) const = default;

private:
    const detail::ObjectSlot* m_slot = nullptr;
    uint64_t m_generation = 0;
};

/// A handle that does not own its target. It tests false once the target is gone, and following it then
/// throws `NullReferenceError`. `T` may be incomplete until the handle is made or followed.
template <class T>
class Ref : public AnyRef {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : AnyRef(object) {}
    template <std::derived_from<T> U>
    Ref(U& object) : AnyRef(&object) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : AnyRef(other) {}

    /// The target, or null.
    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (T* target = Get()) return *target;
        detail::ThrowNullReference(WasSet());
    }

    /// A handle to the same target if that is a `U`, else an empty one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(GetObject());
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return AnyRef::operator==(other);
    }
    bool operator==(const Object* object) const { return GetObject() == object; }
};

template <class T>
Ref(T*) -> Ref<T>;
template <std::derived_from<Object> T>
Ref(T&) -> Ref<T>;

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& ref) const { return ref.Hash(); }
};
