#pragma once

#include <cstdlib>
#include <string>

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

/// Runs a built program to its end. `arguments` and `environment` are words of the shell.
inline Outcome RunProgram(const std::string& name, const std::string& arguments = {},
                          const std::string& environment = {}) {
    const std::string command = "exec env " + environment + " '" + (BuildFolder() / name).string() + "' " +
                                arguments + " >output 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadText("output")};
}

}  // namespace support
