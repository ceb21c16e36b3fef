/*
 * Turns the command line into one run and prints its summary; a lost level exits with 0, an
 * exception with 1.
 */
#include <fmt/core.h>

#include "playtest/session.h"

int main(int argc, char** argv) {
    try {
        const auto options = playtest::Options::Parse(std::span(argv, static_cast<size_t>(argc)).subspan(1));
        fmt::print("{}\n", playtest::Play(options));
        return 0;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return 1;
    }
}
