/*
 * Makes audio sources known as components and sound files loadable as clips, in one call.
 */
#include "engine/audio/register_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component_type.h"

namespace engine {

void RegisterAudioTypes() {
    RegisterComponent<AudioSource>();
    RegisterResourceFormat(AudioClip::Format());
}

}  // namespace engine
