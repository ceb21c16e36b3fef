/*
 * Checks that a FolderHold keeps a folder to one holder, across processes and within one, and that
 * the hold ends with its object, its process or an exec. Forked children try to take the folder or
 * keep it; they report through an exit status or a pipe, so the parent goes on only when their
 * state is known.
 */
#include "engine/core/folder_hold.h"

#include <csignal>
#include <filesystem>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/files.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
namespace fs = std::filesystem;

/// What a hold of the folder in another process meets, as that process's exit status.
enum Met { kHold = 0, kRefusal = 1, kOtherFailure = 2 };

// The child leaves by _exit, which skips the parent's exit handlers and the hold's destructor, so
// its hold ends with the process. A child ended by a signal gives -1, which matches no Met value.
int MetInAnotherProcess(const std::string& folder) {
    const pid_t child = fork();
    if (child == 0) {
        try {
            const FolderHold hold(folder);
            _exit(kHold);
        } catch (const FolderInUseError&) {
            _exit(kRefusal);
        } catch (...) {
            _exit(kOtherFailure);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A process that holds the folder, or has held it before it became another program, until it is killed.
class Holder {
public:
    enum class Then { kWaits, kStartsAProgram };

    Holder(const std::string& folder, Then then) {
        int ready[2];
        // Close-on-exec makes a successful exec shut the child's end by itself, which the parent
        // reads as the end of the pipe.
        EXPECT_EQ(pipe2(ready, O_CLOEXEC), 0);
        m_process = fork();
        if (m_process == 0) HoldAndGoOn(folder, then, ready[1]);
        // The parent's own copy must go first, or the read below would never meet the end of the
        // pipe.
        close(ready[1]);
        // A byte once it holds the folder; the end of the pipe once it is the other program.
        char byte = 0;
        EXPECT_EQ(read(ready[0], &byte, 1), then == Then::kWaits ? 1 : 0);
        close(ready[0]);
    }

    /// Answers whether it was still running.
    bool Kill() const {
        kill(m_process, SIGKILL);
        int status = 0;
        waitpid(m_process, &status, 0);
        // A process that had already exited by itself yields a normal exit status, hence false.
        // The wait also reaps the child.
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    [[noreturn]] static void HoldAndGoOn(const std::string& folder, Then then, int ready) {
        try {
            const FolderHold hold(folder);
            // Returns only on failure. The byte is then written after all, and the constructor's
            // expectation of 0 bytes fails.
            if (then == Then::kStartsAProgram) execlp("sleep", "sleep", "600", nullptr);
            if (write(ready, "", 1) == 1) pause();
        } catch (...) {
        }
        _exit(1);
    }

    pid_t m_process = 0;
};

TEST(FolderHold, KeepsItsFolderFromOtherProcessesAndOtherHoldsUntilItEnds) {
    {
        const FolderHold hold("made/held");
        EXPECT_TRUE(fs::is_directory("made/held"));
        EXPECT_EQ(MetInAnotherProcess("made/held"), kRefusal);
        // Another spelling of the same folder must meet the same hold.
        EXPECT_EQ(MetInAnotherProcess("made/./held/"), kRefusal);
        EXPECT_THAT([] { FolderHold("made/held"); },
                    ThrowsMessage<FolderInUseError>(HasSubstr("is using made/held")));
        // The hold leaves no entry of its own in the folder it keeps.
        EXPECT_TRUE(fs::is_empty("made/held"));
    }
    EXPECT_EQ(MetInAnotherProcess("made/held"), kHold);
    EXPECT_NO_THROW(FolderHold("made/held"));
}

TEST(FolderHold, AHolderThatIsKilledKeepsNothing) {
    const Holder holder("held", Holder::Then::kWaits);
    EXPECT_THROW(FolderHold("held"), FolderInUseError);
    EXPECT_TRUE(holder.Kill());
    EXPECT_NO_THROW(FolderHold("held"));
}

TEST(FolderHold, AProgramThatTheHolderBecomesKeepsNothing) {
    const Holder holder("held", Holder::Then::kStartsAProgram);
    // Taken while the successor program still runs, as the Kill below confirms; so the hold went
    // with the exec and not with the process.
    EXPECT_NO_THROW(FolderHold("held"));
    EXPECT_TRUE(holder.Kill());
}

TEST(FolderHold, AFolderThatCannotBeMadeIsToldWithTheReason) {
    // A regular file now stands where the hold wants a folder.
    WriteFile("folder/file", {});
    EXPECT_THAT([] { FolderHold("folder/file"); },
                ThrowsMessage<IoError>(HasSubstr("folder/file: Not a directory")));
}

}  // namespace
}  // namespace engine
