/*
 * Runs the chosen benchmarks in a scratch folder, and stops the shared thread pool before that
 * folder's object is destroyed.
 */
#include <benchmark/benchmark.h>

#include "engine/core/thread_pool.h"
#include "support/scratch_folder.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const support::ScratchFolder folder;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::ThreadPool::Shared().Shutdown();
}
