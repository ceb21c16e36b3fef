#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/resource.h"

namespace engine {

/// A sound in memory: one channel of 16-bit samples.
class AudioClip : public Resource {
public:
    static constexpr int kSampleRate = 44100;

    explicit AudioClip(std::vector<int16_t> samples) : m_samples(std::move(samples)) {}

    /// "name.sound.json": a recipe, which packing turns into a WAV file.
    static ResourceFormat Format();

    /// In seconds.
    float Length() const { return static_cast<float>(m_samples.size()) / kSampleRate; }
    std::span<const int16_t> Samples() const { return m_samples; }

private:
    std::vector<int16_t> m_samples;
};

}  // namespace engine
