#pragma once
// AudioClip: a named sound of a known length. Headless playback needs only the length; the front
// end also gets the samples (interleaved floats) when the clip was synthesised from assets/audio.
// Clips are immutable and shared: sources hold std::shared_ptr<const AudioClip>.

#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    /// A clip with a length but no samples (headless runs, tests).
    AudioClip(std::string name, float lengthSeconds);
    /// A clip with samples; its length follows from them.
    AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples, int sampleRate,
              int channels);

    const std::string& name() const { return name_; }
    /// Seconds.
    float length() const { return length_; }
    /// Interleaved samples, -1..1; nullptr when the clip has none.
    const std::shared_ptr<const std::vector<float>>& samples() const { return samples_; }
    /// Samples per second per channel; 0 when the clip has no samples.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

private:
    std::string name_;
    float length_ = 0;
    std::shared_ptr<const std::vector<float>> samples_;
    int frequency_ = 0;
    int channels_ = 0;
};
