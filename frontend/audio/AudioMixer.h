#pragma once
// AudioMixer: mixes what AudioSystem reports as audible into interleaved stereo floats. Every voice
// carries its clip, its position and its effective volume (source x listener, one-shot scale
// included), so a stretch of output is a pure function of the voice list: each voice is read from
// its current position on, resampled to the output rate (linear interpolation, pitch applied),
// wrapped when it loops and silent past its end when it does not. The sum is soft-limited so loud
// moments compress instead of clipping.

#include "engine/audio/AudibleVoice.h"

#include <vector>

class AudioMixer {
public:
    /// Writes `frames` stereo frames to `out` (2 floats each) for the stretch that starts
    /// `offsetSeconds` after the voices' current positions, at `outputRate` frames per second.
    static void Mix(const std::vector<AudibleVoice>& voices, double offsetSeconds, int outputRate, float* out,
                    int frames);
    /// One voice's sample at `seconds` into its clip, per channel (mono clips give both).
    static void SampleAt(const AudioClip& clip, double seconds, bool loop, float& left, float& right);
};
