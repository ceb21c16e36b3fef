/*
 * Command line tool that packs a content folder into an output folder. Parse turns the words into
 * Arguments, and Run fills a job with sources, settings, checks and scripts before handing it to
 * the packer and writing the result. A failure anywhere arrives in main as an exception.
 */
#include <span>

#include <fmt/core.h>

#include "app/register_types.h"
#include "engine/core/errors.h"
#include "engine/core/parse_number.h"
#include "gameplay/pickups/loot_dropper.h"
#include "pack/packer.h"
#include "pack/scripts.h"
#include "pack/settings.h"

namespace {

constexpr const char* kUsage = "Usage: pack --content DIR --out DIR [--version N|auto] [--set KEY=VALUE]...";

struct Arguments {
    std::filesystem::path content;
    std::filesystem::path out;
    // Null stands for "auto"; without the option the version is 1.
    std::optional<int> version = 1;
    std::map<std::string, std::string> settings;
};

std::optional<int> ParseVersion(std::string_view text) {
    const std::optional<int> version = engine::ParseNumber<int>(text);
    // Text that is no number is accepted only if it is "auto".
    if (!version && text != "auto") throw engine::ArgumentError(kUsage);
    return version;
}

void ParseOption(Arguments& arguments, std::string_view option, const std::string& value) {
    const size_t equals = value.find('=');
    if (option == "--content") {
        arguments.content = value;
    } else if (option == "--out") {
        arguments.out = value;
    } else if (option == "--version") {
        arguments.version = ParseVersion(value);
    } else if (option == "--set" && equals != value.npos && equals > 0) {
        arguments.settings[value.substr(0, equals)] = value.substr(equals + 1);
    } else {
        throw engine::ArgumentError(kUsage);
    }
}

Arguments Parse(std::span<char*> words) {
    Arguments arguments;
    // Options come in pairs, so a single word left over is an error, as is a missing folder.
    for (; words.size() >= 2; words = words.subspan(2)) ParseOption(arguments, words[0], words[1]);
    if (!words.empty() || arguments.content.empty() || arguments.out.empty())
        throw engine::ArgumentError(kUsage);
    return arguments;
}

void AddSettings(pack::PackJob& job, const Arguments& arguments) {
    job.TakeSources("settings/");
    job.looseFiles.merge(pack::BuildSettings(arguments.content / "settings", arguments.settings));
}

/// Loot that lacks its pickup would fail at every drop.
void CheckLoot(const engine::Component& component) {
    // Components of other types pass unchecked.
    if (const auto* dropper = dynamic_cast<const LootDropper*>(&component)) dropper->CheckPickups();
}

void Run(const Arguments& arguments) {
    // Comes before packing, which decodes scenes and templates and needs their component types.
    RegisterAllTypes();
    pack::PackJob job;
    job.version = arguments.version;
    job.checks.emplace_back(CheckLoot);
    job.ReadSources(arguments.content);
    AddSettings(job, arguments);
    pack::WriteScriptReference(arguments.out);
    pack::AddScriptAssembly(job);

    // The job is given away here, so whatever belongs in it must be added above.
    const pack::PackedContent content = pack::Pack(std::move(job));
    pack::Write(content, arguments.out);
    // Takes the version from the packed content, as the arguments hold no number for "auto".
    fmt::print("Packed {} files as version {}\n", content.files.size(), content.version);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Run(Parse(std::span(argv + 1, argv + argc)));
        return 0;
    } catch (const std::exception& failure) {
        // The message goes to stderr and the exit code is 1, so a calling script can tell failure
        // from success.
        fmt::print(stderr, "{}\n", failure.what());
        return 1;
    }
}
