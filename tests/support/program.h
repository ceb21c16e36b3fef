#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <sys/wait.h>

#include "support/files.h"
#include "support/scratch_folder.h"

namespace support {

struct Outcome {
    /// 128 plus the signal for a program that was killed.
    int status;
    /// Of both streams.
    std::string output;
};

/// The shell's command for a built program. `arguments` and `environment` are words of the shell.
inline std::string CommandOf(const std::string& name, const std::string& arguments,
                             const std::string& environment) {
    return "exec env " + environment + " '" + (BuildFolder() / name).string() + "' " + arguments + " 2>&1";
}

inline std::string ReadToEnd(FILE* pipe) {
    std::string output;
    for (int byte = std::fgetc(pipe); byte != EOF; byte = std::fgetc(pipe)) output += static_cast<char>(byte);
    return output;
}

/// Of what `pclose` answers.
inline int ExitStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// Runs a built program to its end.
inline Outcome RunProgram(const std::string& name, const std::string& arguments = {},
                          const std::string& environment = {}) {
    // A pipe, as the program may be one that is to find no room in any file.
    FILE* pipe = popen(CommandOf(name, arguments, environment).c_str(), "r");
    std::string output = ReadToEnd(pipe);
    return {ExitStatus(pclose(pipe)), std::move(output)};
}

/// A built program that runs beside the test, as `RunProgram` would run it, until `Wait`. One that is still
/// running when this is destroyed is killed.
class StartedProgram {
public:
    StartedProgram(const std::string& name, const std::string& arguments = {},
                   const std::string& environment = {}) {
        // The shell tells its process, which becomes the program's.
        FILE* pipe = popen(("echo $$; " + CommandOf(name, arguments, environment)).c_str(), "r");
        if (std::fscanf(pipe, "%d\n", &m_process) != 1) m_process = 0;
        m_outcome = std::async(std::launch::async, [pipe, reaping = m_reaping] {
            std::string output = ReadToEnd(pipe);
            const std::scoped_lock lock(reaping->mutex);
            reaping->done = true;
            return Outcome{ExitStatus(pclose(pipe)), std::move(output)};
        });
    }

    ~StartedProgram() {
        if (!m_outcome.valid()) return;
        Kill(SIGKILL);
        m_outcome.wait();
    }

    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool HasEnded() const { return m_outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

    void Kill(int signal) const {
        // Not once it is reaped, when its number may be another's.
        const std::scoped_lock lock(m_reaping->mutex);
        if (m_process > 0 && !m_reaping->done) kill(m_process, signal);
    }

    Outcome Wait() { return m_outcome.get(); }

private:
    struct Reaping {
        std::mutex mutex;
        bool done = false;
    };

    pid_t m_process = 0;
    std::shared_ptr<Reaping> m_reaping = std::make_shared<Reaping>();
    std::future<Outcome> m_outcome;
};

}  // namespace support
