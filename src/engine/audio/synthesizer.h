#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct SoundRecipe;

/// The samples of a sound, as `AudioClip` holds them. A recipe always gives the same ones.
std::vector<int16_t> Synthesize(const SoundRecipe& recipe);

}  // namespace engine
