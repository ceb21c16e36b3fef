#pragma once

#include <string>

#include "playtest/options.h"

namespace playtest {

/// Runs the game from its start-up to its quit, and answers the line that sums the run up.
std::string Play(const Options& options);

}  // namespace playtest
