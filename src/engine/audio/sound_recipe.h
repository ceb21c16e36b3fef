#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/type_builder.h"

namespace engine {

enum class Waveform { Sine, Triangle, Saw, Square, Noise };

void Describe(EnumBuilder<Waveform>& type);

/// How a note's loudness runs. Times are in seconds.
struct Envelope {
    static void Describe(TypeBuilder<Envelope>& type);

    float attack = 0.002f;
    float decay = 0;  ///< The time to fall, exponentially, all but a hundredth of the way to `sustain`.
    float sustain = 1;
    float release = 0.02f;
};

/// One oscillator of a layer.
struct Partial {
    static void Describe(TypeBuilder<Partial>& type);

    float ratio = 1;  ///< Of the note's frequency.
    float gain = 1;
    float decay = 0;  ///< Seconds in which it dies away ahead of the note; 0 for never.
};

/// A shift of pitch that a note glides into, fast at first.
struct PitchSweep {
    static void Describe(TypeBuilder<PitchSweep>& type);

    float semitones = 0;
    float seconds = 0.1f;
};

struct Vibrato {
    static void Describe(TypeBuilder<Vibrato>& type);

    float semitones = 0;
    float rate = 5;  ///< In hertz.
};

/// A two-pole filter whose cutoff, in hertz, may glide over the course of each note.
struct SoundFilter {
    static void Describe(TypeBuilder<SoundFilter>& type);

    float cutoff = 1000;
    std::optional<float> endCutoff;
    float resonance = 0.7f;
};

struct Echo {
    static void Describe(TypeBuilder<Echo>& type);

    float delay = 0.2f;
    float feedback = 0.3f;  ///< The loudness of each repeat against the one before.
};

/// One instrument, and what it plays.
struct SoundLayer {
    static void Describe(TypeBuilder<SoundLayer>& type);

    std::string name;  ///< For the reader of the file.
    Waveform wave = Waveform::Sine;
    std::vector<Partial> partials;  ///< One plain oscillator when empty.
    float pitch = 440;              ///< In hertz, of notes that name none.
    PitchSweep sweep;
    Vibrato vibrato;
    Envelope envelope;
    std::optional<SoundFilter> lowPass;
    std::optional<SoundFilter> highPass;
    std::optional<Echo> echo;
    float reverb = 0;  ///< How much of it is sent into the room.
    float volume = 1;

    float start = 0;
    std::vector<std::string> notes;  ///< Lines that follow each other; a single note when empty.
    float step = 0.1f;               ///< Seconds per word of `notes`.
    float swing = 0;                 ///< The part of a step by which every second one is late.
    float gate = 1;                  ///< The part of its steps for which a note is held.
    int repeat = 1;
};

/// A sound as its source file describes it; see docs/formats/sound.md.
struct SoundRecipe {
    static void Describe(TypeBuilder<SoundRecipe>& type);

    float length = 1;
    bool loop = false;  ///< What rings on past the end is heard at the start, which leaves no seam.
    float peak = 0.5f;  ///< The loudest sample is scaled to this part of the full range.
    std::vector<SoundLayer> layers;
};

/// One note of a layer.
struct Note {
    float start = 0;
    float held = 0;
    float frequency = 0;
    float gain = 1;
};

/// Everything that the layer plays. Throws `ArgumentError` for a word that is no note.
std::vector<Note> ReadNotes(const SoundLayer& layer);

}  // namespace engine
