/*
 * Feeds fuzz input to the rich text markup parser and to the decoders of scenes, templates, models
 * and animations. Decoding goes through Decode, which turns a ContentError into null, so a refused
 * input ends its run quietly while other exceptions escape to the fuzzer. The rich text, scene and
 * template targets declare a World first and step it afterwards, so that what was loaded also gets
 * to run.
 */
#include "engine/core/errors.h"
#include "engine/render/font.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/text_markup.h"
#include "fuzz/targets.h"
#include "support/scratch_folder.h"
#include "widgets/richtext/symbol_text.h"
#include "widgets/richtext/symbol_text_init.h"

using engine::AsBytes;
using engine::AsText;
using engine::ByteView;
using engine::Font;
using engine::Shared;

namespace {

constexpr std::string_view kLabel = R"({"version": 1, "root": {
    "name": "Canvas", "components": {"Canvas": {}}, "children": [
        {"name": "Label", "components": {"RectTransform": {"sizeDelta": [200, 100]}, "SymbolText": {}}}]}})";

/// The game's own content, to which the inputs may refer.
class GameContent : public engine::FolderResolver {
public:
    GameContent() : FolderResolver({support::SourceFolder() / "content"}) {
        Font::SetDefault(Find<Font>("fonts/default.font.json"));
        Font::SetFallback(Find<Font>("fonts/fallback.font.json"));
        const auto emoji = Find<engine::Template>("emoji/SymbolTextInit.template.json");
        emoji->Root().GetComponent<QEL::SymbolTextInit>()->Begin();
    }
};

/// Null when the input is refused.
template <class T = engine::Resource>
Shared<T> Decode(std::string_view name, ByteView input) {
    // Made on the first call and kept for the process, so the fonts and emoji are set up once and
    // not for each input.
    static GameContent content;
    try {
        // The cast also gives null for a resource that is not a T, so callers have one test for
        // both cases.
        return std::dynamic_pointer_cast<T>(engine::DecodeResource({name, input, content}));
    } catch (const engine::ContentError&) {
        return nullptr;
    }
}

/// Enough for everything to wake, start, and take a physics step.
void RunBriefly(engine::World& world) {
    for (int frame = 0; frame < 2; ++frame) world.Step(1 / 30.f);
}

}  // namespace

void fuzz::Markup(ByteView input) {
    std::vector<engine::StyledCharacter> characters;
    engine::ParseMarkup(AsText(input), {}, characters);
    // The bound counts bytes on one side and characters on the other: five bytes of input may give
    // at most five characters, and fewer where one character takes several bytes.
    Require(characters.size() <= input.size(), "Markup adds no characters");
}

void fuzz::RichText(ByteView input) {
    engine::World world;
    // Decoded once and then kept; each run instantiates it again in a world of its own.
    static const auto label = Decode<engine::Template>("label.template.json", AsBytes(kLabel));
    Instantiate(label).GetComponentInChildren<QEL::SymbolText>()->SetText(AsText(input));
    RunBriefly(world);
}

void fuzz::Scene(ByteView input) {
    engine::World world;
    const auto scene = Decode<engine::SceneFile>("input.scene.json", input);
    if (!scene) return;
    engine::SceneManager::Current().Load(*scene);
    RunBriefly(world);
}

void fuzz::Template(ByteView input) {
    engine::World world;
    const auto original = Decode<engine::Template>("input.template.json", input);
    if (!original) return;
    Instantiate(original);
    RunBriefly(world);
}

void fuzz::Model(ByteView input) {
    // The result is dropped because decoding is the whole test.
    Decode("input.model.json", input);
}

void fuzz::Animations(ByteView input) {
    Decode("input.animations.json", input);
}
