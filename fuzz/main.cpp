// libFuzzer's entry points. Its own options begin with one dash; "--target=NAME" picks the reader.

#include <cstdlib>
#include <optional>
#include <span>

#include <fmt/core.h>

#include "app/register_types.h"
#include "engine/core/console.h"
#include "fuzz/json_mutator.h"
#include "fuzz/targets.h"
#include "support/scratch_folder.h"

namespace {

// Json lets the custom mutator change parsed values; Other leaves an input to libFuzzer's changes
// of bytes.
enum class Syntax { Other, Json };

struct Target {
    /// Also that of its folder in inputs/.
    std::string_view name;
    void (*read)(engine::ByteView input);
    Syntax syntax = Syntax::Other;
};

// The names are what "--target=" is compared with. A reader of JSON text needs Syntax::Json here,
// or its inputs get byte changes only.
constexpr Target kTargets[] = {
    {"markup", fuzz::Markup},
    {"rich_text", fuzz::RichText},
    {"url", fuzz::Url},
    {"json", fuzz::JsonDocument, Syntax::Json},
    {"frames", fuzz::Frames},
    {"kcp", fuzz::Kcp},
    {"unpacking", fuzz::Unpacking},
    {"message", fuzz::Message},
    {"table", fuzz::Table},
    {"asset_manifest", fuzz::AssetManifest},
    {"bundle_manifest", fuzz::BundleManifest, Syntax::Json},
    {"update_manifest", fuzz::UpdateManifest, Syntax::Json},
    {"partial_file", fuzz::PartialFile},
    {"bundle", fuzz::Bundle},
    {"script_image", fuzz::ScriptImage},
    {"preferences", fuzz::Preferences, Syntax::Json},
    {"scenes", fuzz::Scene, Syntax::Json},
    {"templates", fuzz::Template, Syntax::Json},
    {"models", fuzz::Model, Syntax::Json},
    {"animations", fuzz::Animations, Syntax::Json},
};

// Set by LLVMFuzzerInitialize, which libFuzzer calls before the other entry points; they use it
// without a test for null.
const Target* s_target = nullptr;

// Compares whole words, so "--target=json" does not pick a longer name. If several targets are
// given, the first in the table wins, not the first on the command line.
const Target& ChosenTarget(std::span<char*> words) {
    for (const Target& target : kTargets) {
        for (const char* word : words) {
            if (word == fmt::format("--target={}", target.name)) return target;
        }
    }
    fmt::print(stderr,
               "Usage: fuzz --target=NAME [libFuzzer's options] [absolute paths of inputs]\nTargets:");
    for (const Target& target : kTargets) fmt::print(stderr, " {}", target.name);
    fmt::print(stderr, "\n");
    std::exit(1);
}

}  // namespace

void fuzz::Require(bool holds, std::string_view promise) {
    if (holds) return;
    fmt::print(stderr, "Broken promise: {}\n", promise);
    // Aborts instead of throwing, because some checks run inside Accepts, which could take an
    // exception for a refusal. libFuzzer reports the abort as a crash and keeps the input.
    std::abort();
}

extern "C" {

size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t capacity);

int LLVMFuzzerInitialize(const int* argc, char*** argv) {
    // Comes first, so that a wrong command line ends the program before anything is set up.
    s_target = &ChosenTarget({*argv, static_cast<size_t>(*argc)});
    // Static, so that the folder lasts for all runs and not just for this call.
    static const support::ScratchFolder folder;
    engine::Console::SetEnabled(false);
    RegisterAllTypes();
    return 0;
}

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    s_target->read({data, size});
    return 0;
}

size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t capacity, unsigned seed) {
    // Changed bytes seldom leave JSON whole, so most changes go to its values.
    if (s_target->syntax == Syntax::Json && seed % 4 != 0) {
        // Three of four seeds come here; 0, 4, 8 and so on go to the byte changes below.
        const std::optional<std::string> text = fuzz::MutateJson(engine::AsText({data, size}), seed);
        // A text that is not JSON, or a result too long for the buffer, falls through to the byte
        // changes. The copy returns the number of bytes written, which is the new size that
        // libFuzzer expects.
        if (text && text->size() <= capacity) return text->copy(reinterpret_cast<char*>(data), capacity);
    }
    return LLVMFuzzerMutate(data, size, capacity);
}
}
