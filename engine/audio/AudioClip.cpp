/*
 * Builds a clip either from a bare length or from samples that determine it. Unusable input is
 * logged and leaves a clip of length 0, so construction still succeeds.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <cmath>

AudioClip::AudioClip(std::string name, float lengthSeconds) : name_(std::move(name)) {
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0) {
        Log::Error("Audio", "clip " + name_ + " has an invalid length; it is treated as silent");
        lengthSeconds = 0;
    }
    length_ = lengthSeconds;
}

AudioClip::AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples, int sampleRate,
                     int channels)
    : name_(std::move(name)), samples_(std::move(samples)) {
    if (samples_ == nullptr || sampleRate <= 0 || channels <= 0) {
        Log::Error("Audio", "clip " + name_ + " has no usable samples; it is treated as silent");
        // The frequency, channel count and length keep their zero defaults on this path.
        samples_.reset();
        return;
    }
    frequency_ = sampleRate;
    channels_ = channels;
    // A frame is one sample per channel, and an incomplete last frame is not counted: 44100
    // samples in 2 channels at 22050 Hz are 22050 frames, or 1 second.
    const auto frames = static_cast<double>(samples_->size() / static_cast<std::size_t>(channels));
    length_ = static_cast<float>(frames / sampleRate);
}
