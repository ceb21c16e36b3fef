/*
 * Turns the words after the program's name into an Options, or throws the usage text at the first
 * one that does not fit. Parse walks the words once and hands each name with its value to
 * ParseOption, and the checks go through Require, so a bad word and a bad combination end in the
 * same ArgumentError. Rules that span several options wait until the last word is read, which
 * leaves the order of the options free.
 */
#include "playtest/options.h"

#include "engine/core/errors.h"
#include "engine/core/parse_number.h"

namespace playtest {
namespace {

constexpr const char* kUsage = R"(Usage: playtest --bot win|idle [OPTION]...
       playtest --scene FILE [OPTION]...
Runs the game on a virtual clock, as fast as it can, and acts on it by touches only.
  --bot win|idle  plays as a sensible person would, or starts the level and then does nothing
  --seed N        of the game's random numbers (1)
  --level N       the level reached, from 1
  --rounds N      plays on through the result screens until N levels have ended (1)
  --frames N      stops after N frames of 1/30 s (ten minutes a round; one second without a bot)
  --package FILE  in place of the package beside the program
  --data DIR      the player's files, in place of an empty folder
  --shots DIR     saves a picture every four seconds and at the end, and draws no other frames
  --no-render     draws nothing
  --scene FILE    runs this scene source in place of the game
The last line is "result=won|lost|running frames=N errors=N hash=HEX".)";

void Require(bool condition) {
    if (!condition) throw engine::ArgumentError(kUsage);
}

int ParseAtLeast(std::string_view text, int least) {
    const std::optional<int> number = engine::ParseNumber<int>(text);
    // An empty optional compares less than any number, so text that does not parse fails here too,
    // and the dereference below has a value.
    Require(number >= least);
    return *number;
}

BotKind ParseBot(std::string_view name) {
    Require(name == "win" || name == "idle");
    return name == "win" ? BotKind::Win : BotKind::Idle;
}

void ParseOption(Options& options, std::string_view name, std::string_view value) {
    if (name == "--bot") {
        options.bot = ParseBot(value);
    } else if (name == "--seed") {
        options.seed = ParseAtLeast(value, 0);
    } else if (name == "--level") {
        options.level = ParseAtLeast(value, 1);
    } else if (name == "--rounds") {
        options.rounds = ParseAtLeast(value, 1);
    } else if (name == "--frames") {
        options.frames = ParseAtLeast(value, 1);
    } else if (name == "--package") {
        options.package = value;
    } else if (name == "--data") {
        options.data = value;
    } else if (name == "--shots") {
        options.shots = value;
    } else {
        Require(name == "--scene");
        options.scene = value;
    }
}

}  // namespace

Options Options::Parse(std::span<char*> words) {
    Options options;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string_view name = words[i];
        if (name == "--no-render") {
            options.render = false;
        } else {
            // Steps on to the value, which is taken as it stands even if it begins with dashes. A
            // name that comes last has no value and fails.
            Require(++i < words.size());
            ParseOption(options, name, words[i]);
        }
    }
    // Without a bot there has to be a scene to run; the two may also be combined.
    Require(options.bot != BotKind::None || !options.scene.empty());
    // A run that draws nothing has no pictures to save.
    Require(options.render || options.shots.empty());
    return options;
}

}  // namespace playtest
