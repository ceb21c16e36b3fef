#pragma once

#include <cstdint>

namespace support {

/// How often the calling thread has allocated with `new` so far. Under a sanitizer, `malloc` counts too.
uint64_t AllocationCount();

}  // namespace support
