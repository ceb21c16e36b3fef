#include <functional>
#include <optional>

#include <gmock/gmock.h>

#include "engine/core/thread_pool.h"
#include "support/kept_state.h"
#include "support/scratch_folder.h"
#include "support/world_test.h"

namespace {

/// Gives each test what it has when ctest runs it alone: a new, empty working folder and data folder, the
/// environment that the program started with, and the process-wide state that the support libraries keep.
/// An error line that a test leaves untaken fails it; one that a worker logs too late for its own test is
/// no other test's.
class EachTestOnItsOwn final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        support::ConsoleCapture::TakeLogErrors();
        m_environment.emplace();
        m_folder.emplace();
        m_restoreState = support::SaveKeptState();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        std::exchange(m_restoreState, nullptr)();
        support::FailOnUntakenLogErrors();
        m_folder.reset();
        m_environment.reset();
    }

    std::optional<support::SavedEnvironment> m_environment;
    std::optional<support::ScratchFolder> m_folder;
    std::function<void()> m_restoreState;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const support::ScratchFolder folder;
    testing::UnitTest::GetInstance()->listeners().Append(new EachTestOnItsOwn);
    const int result = RUN_ALL_TESTS();
    engine::ThreadPool::Shared().Shutdown();
    return result;
}
