/*
 * Checks that mixing voices into a stereo buffer reads each clip at the right position and volume,
 * wraps or ends it, and limits loud sums. The clip is a ramp whose sample values reveal the
 * position they were read from, so expected outputs follow from simple arithmetic. Clip and output
 * both run at 100 Hz, so one output frame moves one sample on.
 */
#ifdef SANDLINE_HAS_FRONTEND

#include "frontend/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A mono clip whose sample i is i / 100 (so a position reads back as a value), 100 Hz, 1 s.
std::shared_ptr<const AudioClip> Ramp() {
    auto samples = std::make_shared<std::vector<float>>(100);
    for (int i = 0; i < 100; ++i) {
        (*samples)[static_cast<std::size_t>(i)] = static_cast<float>(i) / 100.0f;
    }
    return std::make_shared<AudioClip>("ramp", samples, 100, 1);
}

// Time is the position in the clip in seconds, so 0.5 means sample 50.
AudibleVoice Voice(float time, float volume, bool loop) {
    AudibleVoice voice;
    voice.clip = Ramp();
    voice.time = time;
    voice.volume = volume;
    voice.loop = loop;
    return voice;
}

TEST(AudioMixerTest, ReadsEachVoiceFromItsPositionAtItsVolume) {
    const std::vector<AudibleVoice> voices{Voice(0.5f, 0.5f, false)};
    // Two frames of two interleaved channels, so out[2] is the first channel of the second frame:
    // sample 51 at half volume, 0.255.
    float out[4] = {};
    AudioMixer::Mix(voices, 0.0, 100, out, 2);
    EXPECT_NEAR(out[0], 0.25f, 1e-4f); // sample 50 at half volume, both channels
    EXPECT_NEAR(out[1], 0.25f, 1e-4f);
    EXPECT_NEAR(out[2], 0.255f, 1e-4f);
}

TEST(AudioMixerTest, LoopingVoicesWrapAndOneShotsFallSilentPastTheirEnd) {
    struct Case {
        bool loop;
        float expected;
    };
    // The looping voice wraps from 1.10 s to 0.10 s and reads sample 10, which is 0.1, while the
    // one-shot has ended and adds nothing.
    for (const Case c : {Case{true, 0.1f}, Case{false, 0.0f}}) {
        const std::vector<AudibleVoice> voices{Voice(0.95f, 1.0f, c.loop)};
        float out[2] = {};
        AudioMixer::Mix(voices, 0.15, 100, out, 1); // 1.10 s into a 1 s clip
        EXPECT_NEAR(out[0], c.expected, 1e-3f) << "loop " << c.loop;
    }
}

TEST(AudioMixerTest, LoudSumsAreLimitedBelowFullScale) {
    std::vector<AudibleVoice> voices;
    for (int i = 0; i < 6; ++i) {
        // Each voice reads the last sample, 0.99, so the plain sum of six is 5.94. The result must
        // be limited to 1 but remain loud.
        voices.push_back(Voice(0.99f, 1.0f, false));
    }
    float out[2] = {};
    AudioMixer::Mix(voices, 0.0, 100, out, 1);
    EXPECT_LE(out[0], 1.0f);
    EXPECT_GT(out[0], 0.9f);
}

} // namespace

#endif
