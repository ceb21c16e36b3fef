/*
 * Turns sound resources into samples and samples into WAV bytes. ReadSamples accepts both forms of
 * a sound: bytes that begin with RIFF are read as a WAV file, others are parsed as a JSON recipe
 * and synthesised. Decoding wraps the samples in a clip, while baking writes them out as WAV, so a
 * baked sound decodes without synthesis.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/audio/sound_recipe.h"
#include "engine/audio/synthesizer.h"
#include "engine/core/errors.h"
#include "engine/core/json_mapper.h"

namespace engine {
namespace {

constexpr int kRecipeVersion = 1;

/// The start of a WAV file in the one layout that clips have.
struct WavHeader {
    // The RIFF size leaves out the tag and the size field itself, 8 bytes: 100 samples give 36 +
    // 200 = 236.
    explicit WavHeader(size_t sampleCount)
        : fileSize(static_cast<uint32_t>(sizeof(WavHeader) - 8 + sampleCount * sizeof(int16_t))),
          dataSize(static_cast<uint32_t>(sampleCount * sizeof(int16_t))) {}

    char riff[4] = {'R', 'I', 'F', 'F'};
    uint32_t fileSize;
    char waveFormat[8] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    uint32_t formatSize = 16;
    uint16_t encoding = 1;
    uint16_t channels = 1;
    uint32_t sampleRate = AudioClip::kSampleRate;
    uint32_t bytesPerSecond = AudioClip::kSampleRate * sizeof(int16_t);
    uint16_t bytesPerSample = sizeof(int16_t);
    uint16_t bitsPerSample = 16;
    char data[4] = {'d', 'a', 't', 'a'};
    uint32_t dataSize;
};

// The struct is copied and compared as raw file bytes, so it must have no padding, and memory must
// share WAV's little-endian order.
static_assert(sizeof(WavHeader) == 44 && std::endian::native == std::endian::little);

std::vector<int16_t> ReadWav(ByteView file) {
    // This also keeps the subtraction below from wrapping around for a file shorter than the
    // header.
    if (file.size() <= sizeof(WavHeader)) throw ArgumentError("the sound has no samples");
    std::vector<int16_t> samples((file.size() - sizeof(WavHeader)) / sizeof(int16_t));
    // Builds the header that a file of this size must have, so one comparison catches a wrong rate
    // or channel count, extra chunks and missing samples.
    const WavHeader expected(samples.size());
    if (std::memcmp(file.data(), &expected, sizeof expected) != 0) {
        throw ArgumentError("the sound is cut short, or is not 16-bit mono at 44100 Hz");
    }
    std::copy_n(file.data() + sizeof expected, expected.dataSize, reinterpret_cast<uint8_t*>(samples.data()));
    return samples;
}

Bytes WriteWav(const std::vector<int16_t>& samples) {
    const WavHeader header(samples.size());
    Bytes file(sizeof header + header.dataSize);
    std::memcpy(file.data(), &header, sizeof header);
    std::copy_n(reinterpret_cast<const uint8_t*>(samples.data()), header.dataSize,
                file.data() + sizeof header);
    return file;
}

std::vector<int16_t> ReadSamples(const ResourceSource& source) {
    if (AsText(source.bytes).starts_with("RIFF")) return ReadWav(source.bytes);
    SoundRecipe recipe;
    ReadVersionedJson(source, kRecipeVersion, recipe);
    return Synthesize(recipe);
}

}  // namespace

ResourceFormat AudioClip::Format() {
    return {.suffix = ".sound.json",
            .decode =
                [](const ResourceSource& source) { return std::make_shared<AudioClip>(ReadSamples(source)); },
            .bake = [](const ResourceSource& source) { return WriteWav(ReadSamples(source)); }};
}

}  // namespace engine
