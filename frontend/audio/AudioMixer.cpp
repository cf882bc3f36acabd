/*
 * Turns a list of voices into one block of stereo floats. Mix clears the block, adds each voice's
 * samples as read by SampleAt, then limits the finished sum. Neither method keeps state between
 * calls, so the caller has to advance the voices' positions or pass an offset.
 */
#include "frontend/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

void AudioMixer::SampleAt(const AudioClip& clip, double seconds, bool loop, float& left, float& right) {
    left = right = 0.0f;
    const auto& samples = clip.samples();
    const int channels = clip.channels();
    if (!samples || channels <= 0 || clip.frequency() <= 0) {
        return;
    }
    const auto frameCount = static_cast<long long>(samples->size() / static_cast<std::size_t>(channels));
    if (frameCount == 0) {
        return;
    }
    double position = seconds * clip.frequency();
    // fmod keeps the sign of its input, so a negative position is lifted by one clip length: with
    // 100 frames, -30 becomes 70.
    if (loop) {
        position = std::fmod(position, static_cast<double>(frameCount));
        if (position < 0) {
            position += static_cast<double>(frameCount);
        }
    } else if (position < 0 || position >= static_cast<double>(frameCount)) {
        return;
    }
    const auto index = static_cast<long long>(position);
    const auto frac = static_cast<float>(position - static_cast<double>(index));
    // The last frame blends into frame 0 when looping and otherwise holds its own value, which
    // keeps the read inside the data.
    const long long next = index + 1 < frameCount ? index + 1 : (loop ? 0 : index);
    const float* data = samples->data();
    auto at = [&](long long frame, int channel) {
        return data[static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels) +
                    static_cast<std::size_t>(std::min(channel, channels - 1))];
    };
    left = at(index, 0) + (at(next, 0) - at(index, 0)) * frac;
    right = at(index, 1) + (at(next, 1) - at(index, 1)) * frac;
}

void AudioMixer::Mix(const std::vector<AudibleVoice>& voices, double offsetSeconds, int outputRate,
                     float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    if (outputRate <= 0) {
        return;
    }
    for (const AudibleVoice& voice : voices) {
        // Skipped voices leave the block as it is, so an empty list gives silence.
        if (!voice.clip || !voice.clip->samples() || voice.volume <= 0.0f) {
            continue;
        }
        const double pitch = voice.pitch > 0.0f ? voice.pitch : 1.0;
        for (int i = 0; i < frames; ++i) {
            // Pitch scales the offset as well as the frame time: at pitch 2 and 48000 Hz, frame
            // 24000 reads 1 second past voice.time.
            const double seconds =
                voice.time +
                (offsetSeconds + static_cast<double>(i) / static_cast<double>(outputRate)) * pitch;
            float left = 0.0f, right = 0.0f;
            SampleAt(*voice.clip, seconds, voice.loop, left, right);
            out[2 * i] += left * voice.volume;
            out[2 * i + 1] += right * voice.volume;
        }
    }
    // Soft limit: transparent below 0.8, smoothly approaching 1 above it.
    for (int i = 0; i < frames * 2; ++i) {
        const float x = out[i];
        const float magnitude = std::abs(x);
        if (magnitude > 0.8f) {
            // A sum of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95; copysign restores the sign.
            out[i] = std::copysign(0.8f + 0.2f * std::tanh((magnitude - 0.8f) / 0.2f), x);
        }
    }
}
