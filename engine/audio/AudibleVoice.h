#pragma once
// AudibleVoice: one sound the mixer should be playing now, as AudioSystem reports it.

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

#include <memory>

class AudioSource;

struct AudibleVoice {
    Ref<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    /// Position in the clip, seconds.
    float time = 0;
    /// Source volume x listener volume (a one-shot's scale included).
    float volume = 0;
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
};
