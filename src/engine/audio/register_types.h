#pragma once

namespace engine {

/// Registers the audio source and the format of sounds.
void RegisterAudioTypes();

}  // namespace engine
