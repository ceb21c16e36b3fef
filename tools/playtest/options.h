#pragma once

#include <filesystem>
#include <optional>
#include <span>

namespace playtest {

enum class BotKind { None, Idle, Win };

/// The command line. Paths that were not given are empty.
struct Options {
    /// Throws `ArgumentError` with the usage text.
    static Options Parse(std::span<char*> words);

    BotKind bot = BotKind::None;
    int seed = 1;
    std::optional<int> level;
    int rounds = 1;
    std::optional<int> frames;
    std::filesystem::path package;
    std::filesystem::path data;
    std::filesystem::path shots;
    std::filesystem::path scene;
    bool render = true;
};

}  // namespace playtest
