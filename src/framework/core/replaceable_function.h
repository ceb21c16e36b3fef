#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

/// A function that one thread may replace while others call it. A call runs the function that was in place
/// when it began, which lives on until the call ends. A copy holds the function in place at the time.
template <class Signature>
class ReplaceableFunction;

template <class R, class... Args>
class ReplaceableFunction<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    ReplaceableFunction() = default;
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, ReplaceableFunction> &&
             std::is_constructible_v<Function, F>)
        ReplaceableFunction(F&& function)  // NOLINT(google-explicit-constructor): it stands for a function
        : m_function(std::make_shared<const Function>(std::forward<F>(function))) {}
    ReplaceableFunction(const ReplaceableFunction& other) : m_function(other.Get()) {}
    ReplaceableFunction& operator=(const ReplaceableFunction& other) {
        std::shared_ptr<const Function> replaced = other.Get();
        const std::lock_guard lock(m_lock);
        m_function.swap(replaced);
        return *this;
    }

    /// Throws `std::bad_function_call` when there is no function.
    R operator()(Args... arguments) const {
        const std::shared_ptr<const Function> function = Get();
        if (!function) throw std::bad_function_call();
        return (*function)(std::forward<Args>(arguments)...);
    }

    /// The function in place, which lives for as long as the answer is kept; null when there is none.
    std::shared_ptr<const Function> Get() const {
        const std::lock_guard lock(m_lock);
        return m_function;
    }

private:
    mutable std::mutex m_lock;
    std::shared_ptr<const Function> m_function;
};
