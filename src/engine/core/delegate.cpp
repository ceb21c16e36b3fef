/*
 * Makes unique ids from a counter's address and its next value.
 */
#include "engine/core/delegate.h"

#include <atomic>

namespace engine {

DelegateId DelegateId::Unique() {
    static std::atomic<uintptr_t> s_last = 0;
    return {&s_last, {++s_last}};
}

}  // namespace engine
