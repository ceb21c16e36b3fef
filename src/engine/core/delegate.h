#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

/// What makes two delegates the same callback.
struct DelegateId {
    const void* target = nullptr;
    std::array<uintptr_t, 2> function{};

    /// An id that equals no other.
    static DelegateId Unique();

    bool operator==(const DelegateId&) const = default;
};

template <class Signature>
class Delegate;

/// A callback that can be compared, and so removed again. Two are equal when they call the same function on
/// the same target; one made from a lambda equals only its own copies. Calling an empty delegate, or one
/// whose target is an `Object` that is gone, does nothing, or throws `NullReferenceError` if a result is due.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    Delegate(R (*function)(Args...))
        : m_call(function), m_id{nullptr, {std::bit_cast<uintptr_t>(function)}} {}

    template <class F>
    requires(!std::same_as<F, Delegate> && std::is_invocable_r_v<R, F&, Args...>) Delegate(F callable)
        : m_call(std::move(callable)), m_id(DelegateId::Unique()) {}

    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> Delegate(T* target, Method method)
        : m_call(
              [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); }),
          m_id{target, std::bit_cast<std::array<uintptr_t, 2>>(method)} {
        if constexpr (std::derived_from<T, Object>) m_owner = AnyRef(target);
    }

    /// For callables whose identity the caller knows, such as script functions.
    Delegate(std::function<R(Args...)> call, const DelegateId& id) : m_call(std::move(call)), m_id(id) {}

    R operator()(Args... args) const {
        if (*this) return m_call(std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>) detail::ThrowNullReference(m_owner.WasSet());
    }

    /// The callable that it was made from if that is an `F`, else null.
    template <class F>
    const F* Callable() const {
        return m_call.template target<F>();
    }

    explicit operator bool() const { return m_call && (!m_owner.WasSet() || m_owner); }
    bool operator==(const Delegate& other) const { return m_id == other.m_id && m_owner == other.m_owner; }

private:
    std::function<R(Args...)> m_call;
    DelegateId m_id;
    AnyRef m_owner;
};

/// An ordered list of callbacks. A call runs those listed when it begins, so a callback may add to the list,
/// remove from it or destroy it. Calling allocates nothing.
template <class... Args>
class Multicast {
public:
    using Callback = Delegate<void(Args...)>;

    /// Appends, also a callback that is listed already. An empty one is ignored.
    void Add(Callback callback) {
        if (callback) Edit().push_back(std::move(callback));
    }

    /// Removes the last occurrence, and answers whether there was one.
    bool Remove(const Callback& callback) {
        if (IsEmpty()) return false;
        List& list = Edit();
        const auto found = std::find(list.rbegin(), list.rend(), callback);
        if (found == list.rend()) return false;
        list.erase(std::next(found).base());
        return true;
    }

    void Clear() { m_list.reset(); }
    bool IsEmpty() const { return !m_list || m_list->empty(); }

    void operator()(Args... args) const {
        if (const std::shared_ptr<List> list = m_list) {
            for (const Callback& callback : *list) callback(args...);
        }
    }

private:
    using List = std::vector<Callback>;

    /// The list, copied first when a running call or another multicast shares it.
    List& Edit() {
        if (m_list.use_count() != 1)
            m_list = m_list ? std::make_shared<List>(*m_list) : std::make_shared<List>();
        return *m_list;
    }

    std::shared_ptr<List> m_list;
};

}  // namespace engine
