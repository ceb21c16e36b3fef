/*
 * Names the fields of a sound recipe, bounds their values and turns a layer's note text into timed
 * notes. The Describe functions hand fields and checks to the type builder, and a check throws
 * ArgumentError for a value out of range. ReadNotes splits the lines into words, gives each word
 * one step of time and lets AddChord write the notes. CheckRecipe runs ReadNotes as well, so a
 * misspelt note fails the check of the recipe.
 */
#include "engine/audio/sound_recipe.h"

#include <cmath>
#include <sstream>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/reflection.h"

namespace engine {
namespace {

constexpr float kLongestSound = 300;
// Stays below 22050 Hz, half the clips' sample rate, where the tangent in the synthesizer's filter
// would run to infinity.
constexpr float kHighestFrequency = 20000;
constexpr float kSoftGain = 0.55f;

void RequireWithin(std::string_view field, float value, float min, float max) {
    // The negated form also rejects NaN, which fails both comparisons; testing for value < min or
    // value > max would let it through.
    if (!(value >= min && value <= max))
        throw ArgumentError(fmt::format("{} must lie in {}..{}", field, min, max));
}

void CheckEnvelope(const Envelope& envelope) {
    RequireWithin("attack", envelope.attack, 0, kLongestSound);
    RequireWithin("decay", envelope.decay, 0, kLongestSound);
    RequireWithin("sustain", envelope.sustain, 0, 1);
    RequireWithin("release", envelope.release, 0, kLongestSound);
}

void CheckPartial(const Partial& partial) {
    RequireWithin("ratio", partial.ratio, 0.01f, 100);
    RequireWithin("gain", partial.gain, 0, 100);
    RequireWithin("decay", partial.decay, 0, kLongestSound);
}

// The lower bounds lie above zero because the synthesizer divides by both the cutoff and the
// resonance.
void CheckFilter(const SoundFilter& filter) {
    RequireWithin("cutoff", filter.cutoff, 1, kHighestFrequency);
    // Without an end cutoff this repeats the check of the cutoff itself.
    RequireWithin("endCutoff", filter.endCutoff.value_or(filter.cutoff), 1, kHighestFrequency);
    RequireWithin("resonance", filter.resonance, 0.1f, 20);
}

// Feedback stays below 1, so that each repeat is quieter than the last and the echo dies away.
void CheckEcho(const Echo& echo) {
    RequireWithin("delay", echo.delay, 0.001f, 2);
    RequireWithin("feedback", echo.feedback, 0, 0.9f);
}

// Also bounds the sweep and the vibrato, which have no checks of their own. Swing stays below 1,
// so a late note still starts before the following step: at 0.9, step 1 begins at 1.9 steps.
void CheckLayer(const SoundLayer& layer) {
    RequireWithin("pitch", layer.pitch, 1, kHighestFrequency);
    RequireWithin("sweep.semitones", layer.sweep.semitones, -96, 96);
    RequireWithin("sweep.seconds", layer.sweep.seconds, 0.001f, kLongestSound);
    RequireWithin("vibrato.semitones", layer.vibrato.semitones, 0, 24);
    RequireWithin("vibrato.rate", layer.vibrato.rate, 0, 1000);
    RequireWithin("reverb", layer.reverb, 0, 1);
    RequireWithin("volume", layer.volume, 0, 100);
    RequireWithin("start", layer.start, 0, kLongestSound);
    RequireWithin("step", layer.step, 0.001f, kLongestSound);
    RequireWithin("swing", layer.swing, 0, 0.9f);
    RequireWithin("gate", layer.gate, 0.01f, 1);
    RequireWithin("repeat", static_cast<float>(layer.repeat), 1, 1000);
}

void CheckRecipe(const SoundRecipe& recipe) {
    RequireWithin("length", recipe.length, 0.01f, kLongestSound);
    RequireWithin("peak", recipe.peak, 0, 1);
    for (const SoundLayer& layer : recipe.layers) {
        // The notes are read here only to be checked. Their starts depend on step, swing and
        // repeat together, so limits on the single fields could not keep them inside the sound.
        for (const Note& note : ReadNotes(layer)) {
            RequireWithin("the start of a note", note.start, 0, recipe.length);
            RequireWithin("the length of a note", note.held, 0, kLongestSound);
        }
    }
}

/// Reads a name such as "A4", "F#3" or "Bb5".
float FrequencyOf(std::string_view name) {
    // A letter's position is its distance from C in semitones, with gaps for the black keys: E is
    // at 4, F at 5 and A at 9. Names come from words split at white space, so none can match a
    // gap.
    constexpr std::string_view kSemitones = "C D EF G A B";
    const size_t letter = name.empty() ? std::string_view::npos : kSemitones.find(name.front());
    // Gives 1 for a sharp, -1 for a flat and 0 otherwise. A name such as "C44" gets 0 and then
    // fails below, because without an accidental the length must be 2.
    const int accidental = name.size() == 3 ? (name[1] == '#') - (name[1] == 'b') : 0;
    const bool wellFormed = letter != std::string_view::npos && name.size() == (accidental != 0 ? 3 : 2) &&
                            name.back() >= '0' && name.back() <= '9';
    if (!wellFormed) throw ArgumentError(fmt::format("\"{}\" is no note", name));
    // Counts semitones from A4. "F#3" gives 5 - 9 + 1 - 12 = -15, and 440 * 2^(-15/12) is about
    // 185 Hz.
    const int fromA4 = static_cast<int>(letter) - 9 + accidental + 12 * (name.back() - '4');
    return 440 * std::exp2(static_cast<float>(fromA4) / 12);
}

std::vector<std::string> Words(const SoundLayer& layer) {
    // A layer without lines plays one note at its own pitch. Lines that hold nothing but bars
    // yield no words, and ReadNotes then returns no notes.
    if (layer.notes.empty()) return {"x"};
    std::vector<std::string> words;
    for (const std::string& line : layer.notes) {
        std::istringstream stream(line);
        for (std::string word; stream >> word;) {
            // Bar lines only help the reader and take up no time.
            if (word != "|") words.push_back(word);
        }
    }
    return words;
}

/// Adds the notes of a word such as "C4+E4?".
void AddChord(std::vector<Note>& notes, std::string word, Note note) {
    // The mark stands at the end of the word and softens the whole chord: "C4+E4?" gives two notes
    // of gain 0.55.
    if (word.ends_with('?')) {
        word.pop_back();
        note.gain = kSoftGain;
    }
    // The loop overwrites note.frequency, so the layer's pitch is kept for a later "x", as in
    // "A4+x".
    const float unnamed = note.frequency;
    std::istringstream names(word);
    for (std::string name; std::getline(names, name, '+');) {
        note.frequency = name == "x" ? unnamed : FrequencyOf(name);
        notes.push_back(note);
    }
}

}  // namespace

// Walks the words once per repeat and gives each one a step, whether it sounds or not. The repeat
// must be at least 1, which CheckLayer demands, since a negative one would turn into a huge count.
std::vector<Note> ReadNotes(const SoundLayer& layer) {
    const std::vector<std::string> words = Words(layer);
    std::vector<Note> notes;
    // The step number runs on through the repeats to place notes in time, while the index wraps to
    // find the word. With three words, step 3 plays word 0 again and is late by the swing, as 3 is
    // odd.
    for (size_t step = 0; step < words.size() * static_cast<size_t>(layer.repeat); ++step) {
        const size_t index = step % words.size();
        // A dot is a rest, and a dash was already counted by the note before it. Both still use up
        // their step.
        if (words[index] == "." || words[index] == "-") continue;
        // Counts the note and the dashes after it, across line ends but not into the next repeat.
        // "A4 - - ." spans 3 steps, which at 0.1 seconds and a gate of 0.5 holds the note for 0.15
        // seconds.
        size_t steps = 1;
        while (index + steps < words.size() && words[index + steps] == "-") ++steps;
        // With a swing of 0.5 and steps of 0.1 seconds, step 1 starts at 0.15 instead of 0.1
        // seconds. The held time stays the same.
        const float late = step % 2 == 1 ? layer.swing : 0;
        AddChord(notes, words[index],
                 {.start = layer.start + (static_cast<float>(step) + late) * layer.step,
                  .held = static_cast<float>(steps) * layer.step * layer.gate,
                  .frequency = layer.pitch});
    }
    return notes;
}

void Describe(EnumBuilder<Waveform>& type) {
    type.Member("Sine", Waveform::Sine)
        .Member("Triangle", Waveform::Triangle)
        .Member("Saw", Waveform::Saw)
        .Member("Square", Waveform::Square)
        .Member("Noise", Waveform::Noise);
}

void Envelope::Describe(TypeBuilder<Envelope>& type) {
    type.Field("attack", &Envelope::attack)
        .Field("decay", &Envelope::decay)
        .Field("sustain", &Envelope::sustain)
        .Field("release", &Envelope::release)
        .Check(CheckEnvelope);
}

void Partial::Describe(TypeBuilder<Partial>& type) {
    type.Field("ratio", &Partial::ratio)
        .Field("gain", &Partial::gain)
        .Field("decay", &Partial::decay)
        .Check(CheckPartial);
}

// Has no check here, as these limits are kept by CheckLayer.
void PitchSweep::Describe(TypeBuilder<PitchSweep>& type) {
    type.Field("semitones", &PitchSweep::semitones).Field("seconds", &PitchSweep::seconds);
}

void Vibrato::Describe(TypeBuilder<Vibrato>& type) {
    type.Field("semitones", &Vibrato::semitones).Field("rate", &Vibrato::rate);
}

void SoundFilter::Describe(TypeBuilder<SoundFilter>& type) {
    type.Field("cutoff", &SoundFilter::cutoff)
        .Field("endCutoff", &SoundFilter::endCutoff)
        .Field("resonance", &SoundFilter::resonance)
        .Check(CheckFilter);
}

void Echo::Describe(TypeBuilder<Echo>& type) {
    type.Field("delay", &Echo::delay).Field("feedback", &Echo::feedback).Check(CheckEcho);
}

void SoundLayer::Describe(TypeBuilder<SoundLayer>& type) {
    type.Field("name", &SoundLayer::name)
        .Field("wave", &SoundLayer::wave)
        .Field("partials", &SoundLayer::partials)
        .Field("pitch", &SoundLayer::pitch)
        .Field("sweep", &SoundLayer::sweep)
        .Field("vibrato", &SoundLayer::vibrato)
        .Field("envelope", &SoundLayer::envelope)
        .Field("lowPass", &SoundLayer::lowPass)
        .Field("highPass", &SoundLayer::highPass)
        .Field("echo", &SoundLayer::echo)
        .Field("reverb", &SoundLayer::reverb)
        .Field("volume", &SoundLayer::volume)
        .Field("start", &SoundLayer::start)
        .Field("notes", &SoundLayer::notes)
        .Field("step", &SoundLayer::step)
        .Field("swing", &SoundLayer::swing)
        .Field("gate", &SoundLayer::gate)
        .Field("repeat", &SoundLayer::repeat)
        .Check(CheckLayer);
}

void SoundRecipe::Describe(TypeBuilder<SoundRecipe>& type) {
    type.Field("length", &SoundRecipe::length)
        .Field("loop", &SoundRecipe::loop)
        .Field("peak", &SoundRecipe::peak)
        .Field("layers", &SoundRecipe::layers)
        .Check(CheckRecipe);
}

}  // namespace engine
