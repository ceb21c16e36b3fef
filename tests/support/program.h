#pragma once

#include <cstdio>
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
    const std::string command =
        "exec env " + environment + " '" + (BuildFolder() / name).string() + "' " + arguments + " 2>&1";
    // A pipe, as the program may be one that is to find no room in any file.
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    for (int byte = std::fgetc(pipe); byte != EOF; byte = std::fgetc(pipe)) output += static_cast<char>(byte);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
}

}  // namespace support
