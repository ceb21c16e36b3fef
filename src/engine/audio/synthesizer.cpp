/*
 * Renders a sound recipe to 16-bit samples. Each note is built from oscillators, filtered and
 * shaped by its envelope; RenderLayer places the notes on a signal as long as the whole sound and
 * adds the echo. Synthesize sums the layers, sends a share of each through one common reverb,
 * folds or fades the end, and finally scales the result to the recipe's peak. One noise generator
 * serves the layers in turn, so their order affects which random values each one gets.
 */
#include "engine/audio/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_recipe.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {
namespace {

using Signal = std::vector<float>;

constexpr float kSampleRate = AudioClip::kSampleRate;
/// How long a loop is given to ring out past its end.
constexpr float kLoopTail = 4;
/// A sound that is cut off fades over this time, so that it does not click.
constexpr float kClosingFade = 0.01f;

size_t SampleCount(float seconds) {
    // Rounding matters: 0.01 as a float is slightly too small, and cutting off the fraction would
    // give 440 samples instead of 441.
    return static_cast<size_t>(std::lround(double{seconds} * kSampleRate));
}
float TimeOf(size_t sample) {
    return static_cast<float>(sample) / kSampleRate;
}

/// Falls from 1 to a hundredth in `seconds`.
float Decay(float time, float seconds) {
    // exp(-4.6) is about 0.01. Zero seconds means already fallen, so callers for whom 0 means no
    // decay must test for it themselves.
    return seconds > 0 ? std::exp(-4.6f * time / seconds) : 0;
}

// Multiplies three curves: the attack's rise, the fall to the sustain level that starts once the
// attack is over, and the release after the held time. Attack 0.1, decay 0.2 and sustain 0.5 give
// 0.5 + 0.5 * 0.01 = 0.505 at 0.3 seconds.
float Loudness(const Envelope& envelope, float time, float held) {
    const float rise = envelope.attack > 0 ? Clamp01(time / envelope.attack) : 1;
    const float body =
        Lerp(envelope.sustain, 1.f, Decay(std::max(time - envelope.attack, 0.f), envelope.decay));
    // Squaring bends the release: halfway through it, 0.5 becomes 0.25.
    const float left = 1 - InverseLerp(held, held + envelope.release, time);
    return rise * body * left * left;
}

// Returns a frequency ratio, in which 12 semitones double the pitch. The sweep begins at the
// note's own pitch and has covered 99% of its shift after its seconds.
float PitchFactor(const SoundLayer& layer, float time) {
    const float swept = layer.sweep.semitones * (1 - Decay(time, layer.sweep.seconds));
    const float wobble = layer.vibrato.semitones * std::sin(2 * kPi * layer.vibrato.rate * time);
    return std::exp2((swept + wobble) / 12);
}

/// A saw whose jump is rounded over two samples; a sharp one would alias.
float Saw(float phase, float advance) {
    // The corrections act only within one sample's advance on either side of the jump. At phase 0
    // the result is -1 + 1 = 0, midway between the extremes. The advance must be above zero.
    const float after = std::max(1 - phase / advance, 0.f);
    const float before = std::max(1 - (1 - phase) / advance, 0.f);
    return 2 * phase - 1 + after * after - before * before;
}

float Oscillate(Waveform wave, float phase, float advance, Random& noise) {
    switch (wave) {
        case Waveform::Sine: return std::sin(2 * kPi * phase);
        // The shift by 0.75 makes the wave start at 0 and rise, like the sine: phase 0.25 gives 1,
        // phase 0.75 gives -1.
        case Waveform::Triangle: return 4 * std::abs(Repeat(phase + 0.75f, 1) - 0.5f) - 1;
        case Waveform::Saw: return Saw(phase, advance);
        // Two saws half a cycle apart cancel each other's slopes and leave a level: phase 0.25
        // gives -0.5 - 0.5 = -1.
        case Waveform::Square: return Saw(phase, advance) - Saw(Repeat(phase + 0.5f, 1), advance);
        case Waveform::Noise: return noise.Range(-1.f, 1.f);
    }
    return 0;
}

void AddPartial(Signal& signal, const SoundLayer& layer, const Partial& partial, float frequency,
                Random& noise) {
    // The phase is summed sample by sample because the pitch moves; frequency times time would
    // make it jump.
    float phase = 0;
    for (size_t i = 0; i < signal.size(); ++i) {
        const float advance = frequency * partial.ratio * PitchFactor(layer, TimeOf(i)) / kSampleRate;
        const float gain = partial.gain * (partial.decay > 0 ? Decay(TimeOf(i), partial.decay) : 1);
        // From half a cycle per sample on, a tone would alias to a lower one, so it is left out.
        // The phase runs on in case the pitch falls back.
        if (advance < 0.5f) signal[i] += gain * Oscillate(layer.wave, phase, advance, noise);
        phase = Repeat(phase + advance, 1);
    }
}

enum class Pass { Low, High };

/// A state-variable filter with trapezoidal integrators, which stays stable while its cutoff moves.
void Filter(Signal& signal, const SoundFilter& filter, Pass pass) {
    const float damping = 1 / filter.resonance;
    const float glide = filter.endCutoff.value_or(filter.cutoff) / filter.cutoff;
    float bandState = 0;
    float lowState = 0;
    for (size_t i = 0; i < signal.size(); ++i) {
        // The cutoff moves by equal ratios in equal times: from 1000 to 4000 Hz it passes 2000
        // halfway through the note, release included.
        const float cutoff = filter.cutoff * std::pow(glide, TimeOf(i) / TimeOf(signal.size()));
        const float gain = std::tan(kPi * cutoff / kSampleRate);
        const float high =
            (signal[i] - (damping + gain) * bandState - lowState) / (1 + gain * (gain + damping));
        const float band = gain * high + bandState;
        const float low = gain * band + lowState;
        bandState = band + gain * high;
        lowState = low + gain * band;
        signal[i] = pass == Pass::Low ? low : high;
    }
}

Signal RenderNote(const SoundLayer& layer, const Note& note, Random& noise) {
    // The release comes after the held time, so a note held for 0.5 seconds with a release of 0.02
    // takes 22932 samples.
    Signal signal(SampleCount(note.held + layer.envelope.release));
    if (layer.partials.empty()) AddPartial(signal, layer, {}, note.frequency, noise);
    for (const Partial& partial : layer.partials) AddPartial(signal, layer, partial, note.frequency, noise);
    if (layer.lowPass) Filter(signal, *layer.lowPass, Pass::Low);
    if (layer.highPass) Filter(signal, *layer.highPass, Pass::High);
    // The envelope comes after the filters, so that their ringing fades out with the note.
    for (size_t i = 0; i < signal.size(); ++i) signal[i] *= Loudness(layer.envelope, TimeOf(i), note.held);
    return signal;
}

void Mix(Signal& into, const Signal& signal, float gain, size_t offset = 0) {
    for (size_t i = 0; i < signal.size() && offset + i < into.size(); ++i)
        into[offset + i] += gain * signal[i];
}

void AddEcho(Signal& signal, const Echo& echo) {
    const size_t delay = SampleCount(echo.delay);
    // Runs forwards over samples that already carry echoes, so one pass yields all repeats:
    // feedback 0.5 gives 0.5, 0.25 and so on.
    for (size_t i = delay; i < signal.size(); ++i) signal[i] += echo.feedback * signal[i - delay];
}

Signal RenderLayer(const SoundLayer& layer, size_t length, Random& noise) {
    Signal signal(length);
    // Music plays the same few notes over and over.
    std::map<std::pair<float, float>, Signal> rendered;
    for (const Note& note : ReadNotes(layer)) {
        // Gain is not part of the key because it is applied in mixing, so soft and full notes
        // share one rendering. Equal notes of a noise layer therefore repeat the same noise.
        Signal& sound = rendered[{note.frequency, note.held}];
        if (sound.empty()) sound = RenderNote(layer, note, noise);
        Mix(signal, sound, note.gain * layer.volume, SampleCount(note.start));
    }
    if (layer.echo) AddEcho(signal, *layer.echo);
    return signal;
}

/// The repeats between two walls, each duller than the one before.
Signal Reflect(const Signal& signal, size_t delay) {
    Signal repeats(signal.size());
    float dulled = 0;
    for (size_t i = delay; i < signal.size(); ++i) {
        // Averages each repeat with its predecessors, which takes off the highs. The factor of 0.8
        // makes the repeats die out.
        dulled = Lerp(dulled, repeats[i - delay], 0.6f);
        repeats[i] = signal[i - delay] + 0.8f * dulled;
    }
    return repeats;
}

/// An all-pass filter, which smears repeats without colouring them.
void Diffuse(Signal& signal, size_t delay) {
    Signal line(delay);
    for (size_t i = 0; i < signal.size(); ++i) {
        // The slot holds what was stored delay samples ago, so it must be read before it is
        // overwritten.
        const float delayed = line[i % delay];
        line[i % delay] = signal[i] + 0.6f * delayed;
        signal[i] = delayed - 0.6f * line[i % delay];
    }
}

/// What a room answers to the signal, for about a second. The delays are primes, so that repeats seldom
/// coincide.
Signal Reverberate(const Signal& signal) {
    Signal room(signal.size());
    // The reflections run side by side on the same input and are summed, while the diffusers below
    // work one after another on that sum.
    for (const size_t delay : {1031, 1213, 1361, 1493, 1657, 1823}) Mix(room, Reflect(signal, delay), 0.25f);
    for (const size_t delay : {499, 263, 113}) Diffuse(room, delay);
    return room;
}

void FoldTail(Signal& signal, size_t length) {
    // The remainder lets a tail longer than the sound wrap several times: in a loop of 1 second,
    // what rings at 3.5 seconds lands at 0.5.
    for (size_t i = length; i < signal.size(); ++i) signal[i % length] += signal[i];
    signal.resize(length);
}

void FadeOut(Signal& signal) {
    // Counts back from the end, so the last sample is multiplied by 0 and the gain reaches 1 after
    // 441 samples.
    for (size_t i = 0; i < signal.size(); ++i)
        signal[signal.size() - 1 - i] *= Clamp01(TimeOf(i) / kClosingFade);
}

std::vector<int16_t> Quantize(const Signal& signal, float peak) {
    // The small floor avoids a division by zero for a silent signal.
    float loudest = 1e-6f;
    for (const float sample : signal) loudest = std::max(loudest, std::abs(sample));
    // Quiet sounds are raised as well, so layer volumes matter only relative to each other. With a
    // peak of at most 1, the results fit 16 bits.
    const float scale = peak * std::numeric_limits<int16_t>::max() / loudest;
    std::vector<int16_t> samples(signal.size());
    std::transform(signal.begin(), signal.end(), samples.begin(),
                   [scale](float sample) { return static_cast<int16_t>(std::lround(sample * scale)); });
    return samples;
}

}  // namespace

std::vector<int16_t> Synthesize(const SoundRecipe& recipe) {
    const size_t length = SampleCount(recipe.length);
    Signal mix(length + (recipe.loop ? SampleCount(kLoopTail) : 0));
    Signal sentToRoom(mix.size());
    Random noise;
    for (const SoundLayer& layer : recipe.layers) {
        // Layers get the length with the loop's tail, so that notes and echoes can ring past the
        // end before folding.
        const Signal signal = RenderLayer(layer, mix.size(), noise);
        Mix(mix, signal, 1);
        Mix(sentToRoom, signal, layer.reverb);
    }
    Mix(mix, Reverberate(sentToRoom), 1);
    if (recipe.loop) {
        // Folding also brings the signal back to the recipe's length. A fade here would leave an
        // audible dip at each turn of the loop.
        FoldTail(mix, length);
    } else {
        FadeOut(mix);
    }
    return Quantize(mix, recipe.peak);
}

}  // namespace engine
