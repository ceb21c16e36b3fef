#include <gmock/gmock.h>

#include "engine/core/thread_pool.h"
#include "support/scratch_folder.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const support::ScratchFolder folder;
    const int result = RUN_ALL_TESTS();
    engine::ThreadPool::Shared().Shutdown();
    return result;
}
