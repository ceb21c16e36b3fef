#pragma once

#include <cstddef>
#include <cstdint>

namespace support {

/// How often the calling thread has allocated with `new` so far. Under a sanitizer, `malloc` counts too.
uint64_t AllocationCount();

/// The bytes that the whole process has allocated and not freed.
size_t HeapInUse();

}  // namespace support
