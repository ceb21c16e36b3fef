/*
 * Counts each thread's allocations and measures the process's heap, through the sanitizer where
 * one owns the heap, and otherwise through replaced `new` and `delete` and glibc's figures.
 */
#include "support/allocation_count.h"

#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {
thread_local uint64_t t_allocations = 0;
}

uint64_t support::AllocationCount() {
    return t_allocations;
}

#ifdef __has_feature
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SANITIZER_OWNS_HEAP
#endif
#endif

#ifdef SANITIZER_OWNS_HEAP

extern "C" size_t __sanitizer_get_current_allocated_bytes();

size_t support::HeapInUse() {
    return __sanitizer_get_current_allocated_bytes();
}

extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) {
    ++t_allocations;
}

#else

size_t support::HeapInUse() {
    // Large blocks that `malloc` maps directly are counted only in `hblkhd`.
    return mallinfo2().uordblks + mallinfo2().hblkhd;
}

void* operator new(size_t size) {
    ++t_allocations;
    // `malloc(0)` may return null, which would pass for a failure here.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

#endif
