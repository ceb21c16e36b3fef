#pragma once

#include <benchmark/benchmark.h>

#include "engine/scene/world.h"
#include "support/allocation_count.h"

namespace support {

/// Times warm frames of the world, and reports how often one allocates.
inline void MeasureFrames(benchmark::State& state, engine::World& world) {
    constexpr float kFrame = 1 / 30.f;
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        world.Step(kFrame);
        allocations += AllocationCount() - before;
    }
    state.counters["allocations"] = {static_cast<double>(allocations), benchmark::Counter::kAvgIterations};
}

}  // namespace support
