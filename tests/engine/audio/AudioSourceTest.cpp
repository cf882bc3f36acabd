/*
 * Checks AudioSource playback by stepping frames at 60 a second and reading the source's position,
 * its playing state and the voices the AudioSystem would mix. Clips are registered by name and
 * length alone, so the tests depend on timing and volume, not on sound data. Play, pause, looping
 * and delays follow real time, and Time's scale is changed to prove it. Volume passes from the
 * source through the static AudioListener settings to AudibleVoices, whose list is looked at after
 * a frame has run.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <memory>
#include <ostream>

namespace {

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The lengths, one and two seconds, are what the frame counts in the tests are worked out
        // from; changing them changes the expected times.
        oneSecond_ = engine().GetService<AudioClipLibrary>().Register("horn", 1.0f);
        other_ = engine().GetService<AudioClipLibrary>().Register("skid", 2.0f);
    }

    // Leaves the source stopped on the one-second clip, ready for the test to call Play. Each
    // source gets its own object named Car, the name the warning test looks for.
    AudioSource& MakeSource(bool loop = false) {
        GameObject& object = GameObject::Create("Car");
        AudioSource& source = object.AddComponent<AudioSource>();
        source.loop = loop;
        source.SetClip(oneSecond_);
        return source;
    }

    std::shared_ptr<const AudioClip> oneSecond_;
    std::shared_ptr<const AudioClip> other_;
};

// Playback of the one-second clip at 60 frames a second, started between frames.
struct PlaybackCase {
    const char* name;
    bool loop;
    float timeScale;
    int frames;
    bool playing;
    // Seconds into the clip, which is 0 once a non-looping clip has ended.
    float time;
};

void PrintTo(const PlaybackCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the case parameter to the audio fixture, so each row of the table runs with a new engine
// and newly registered clips.
class AudioPlaybackTest : public AudioTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(AudioPlaybackTest, ThePositionFollowsRealTime) {
    const PlaybackCase& c = GetParam();
    AudioSource& source = MakeSource(c.loop);
    Time::SetTimeScale(c.timeScale);
    source.Play();
    Frames(c.frames);
    EXPECT_EQ(source.isPlaying(), c.playing);
    EXPECT_NEAR(source.time(), c.time, 1e-4f);
}

const PlaybackCase kPlaybackCases[] = {
    {"HalfwayThrough", false, 1, 30, true, 0.5f},
    {"OneFrameBeforeTheEnd", false, 1, 59, true, 59.0f / 60.0f},
    {"ANonLoopingClipStopsAndRewindsAtItsEnd", false, 1, 60, false, 0},
    {"AndStaysStopped", false, 1, 200, false, 0},
    {"ALoopingClipWrapsAtItsEnd", true, 1, 60, true, 0},
    {"ALoopingClipKeepsGoingRoundAndRound", true, 1, 150, true, 0.5f},
    {"TimeScaleZeroDoesNotSlowSound", false, 0, 30, true, 0.5f},
    {"NorDoesSlowMotion", false, 0.25f, 60, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, AudioPlaybackTest, ::testing::ValuesIn(kPlaybackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, ChangingTheClipStopsTheSourceButSettingTheSameOneDoesNot) {
    AudioSource& source = MakeSource();
    source.Play();
    Frames(10);
    // Giving the source the clip it already has must not interrupt it; only the change to another
    // clip stops it and rewinds.
    source.SetClip(oneSecond_);
    EXPECT_TRUE(source.isPlaying());
    source.SetClip(other_);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    Frames(10);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ADelayedStartWaitsInRealTimeWhileCountingAsPlaying) {
    AudioSource& source = MakeSource();
    Time::SetTimeScale(0);
    source.Play(0.5f);
    // 29 frames are about 0.483 seconds, just short of the delay. The source already says it is
    // playing, but its position is 0 and it has no voice to mix.
    Frames(29);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_TRUE(engine().GetService<AudioSystem>().AudibleVoices().empty());
    Frames(1); // half a second has passed: the clip starts
    EXPECT_EQ(engine().GetService<AudioSystem>().AudibleVoices().size(), 1u);
    Frames(15);
    // The clip began on the thirtieth frame, so the next 15 frames give 15 / 60 = 0.25 seconds.
    EXPECT_NEAR(source.time(), 0.25f, 1e-4f);
}

TEST_F(AudioTest, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
    AudioSource& source = MakeSource();
    source.Play();
    Frames(12);
    source.Pause();
    Frames(30);
    EXPECT_FALSE(source.isPlaying());
    // 12 frames reach 0.2 seconds and the 30 paused frames add nothing; the 6 after UnPause bring
    // it to 0.3.
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    source.UnPause();
    Frames(6);
    EXPECT_NEAR(source.time(), 0.3f, 1e-4f);
}

TEST_F(AudioTest, ListenerPauseFreezesEverySource) {
    AudioSource& source = MakeSource();
    source.Play();
    Frames(6);
    // The pause is static and covers all sources, so the source itself is never told to pause and
    // goes on by itself once the listener resumes.
    AudioListener::SetPause(true);
    Frames(30);
    EXPECT_NEAR(source.time(), 0.1f, 1e-4f);
    EXPECT_TRUE(engine().GetService<AudioSystem>().AudibleVoices().empty());
    AudioListener::SetPause(false);
    Frames(6);
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
}

TEST_F(AudioTest, DisablingASourceStopsItAndPlayOnAwakeStartsItAgainWhenEnabled) {
    AudioSource& source = MakeSource();
    source.Play();
    Frames(6);
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.gameObject().SetActive(true);
    // The source restarts from 0 without a call to Play, because playOnAwake is on by default and
    // acts each time the object becomes active.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    // With the flag off, the same disable and enable leaves the source stopped.
    source.playOnAwake = false;
    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, PlayingADisabledSourceWarnsAndDoesNothing) {
    AudioSource& source = MakeSource();
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Logged("cannot play on /Car"));
}

TEST_F(AudioTest, TheMixerHearsSourceVolumeTimesListenerVolumeAndNothingMuted) {
    AudioSource& loud = MakeSource();
    loud.volume = 0.5f;
    AudioSource& muted = MakeSource();
    muted.mute = true;
    loud.Play();
    muted.Play();
    // The one-shot plays beside the source's own clip, with its own scale on top of the source
    // volume.
    loud.PlayOneShot(other_, 0.5f);
    AudioListener::SetVolume(0.8f);
    Frames(1);
    const auto& voices = engine().GetService<AudioSystem>().AudibleVoices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].source.Get(), &loud);
    // 0.5 source volume times 0.8 listener volume gives 0.4. The one-shot's scale of 0.5 halves
    // that to 0.2, and the muted source adds no voice at all.
    EXPECT_FLOAT_EQ(voices[0].volume, 0.4f);
    EXPECT_TRUE(voices[1].oneShot);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.2f);
    EXPECT_EQ(voices[1].clip, other_);
}

TEST_F(AudioTest, ThePlayersMusicVolumeScalesMusicSourcesAndTheEffectsVolumeEveryOther) {
    AudioSource& theme = MakeSource();
    theme.music = true;
    AudioSource& engineNote = MakeSource();
    theme.Play();
    engineNote.Play();
    engineNote.PlayOneShot(other_, 0.5f);
    AudioListener::SetVolume(0.5f);
    AudioListener::SetMusicVolume(0.4f);
    AudioListener::SetEffectsVolume(0.8f);
    // A NaN must leave the earlier 0.8 in place; had it been stored, the effects volumes below
    // would be NaN and match nothing.
    AudioListener::SetEffectsVolume(std::nanf("")); // ignored
    Frames(1);
    const auto& voices = engine().GetService<AudioSystem>().AudibleVoices();
    ASSERT_EQ(voices.size(), 3u);
    // The listener's 0.5 applies to all three: music gets 0.5 x 0.4 = 0.2, the effect 0.5 x 0.8 =
    // 0.4, and its half-scale one-shot 0.2.
    EXPECT_FLOAT_EQ(voices[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(voices[2].volume, 0.2f);
    AudioListener::SetMusicVolume(0.0f);
    // effectiveVolume reflects the new setting at once, with no frame in between.
    EXPECT_EQ(theme.effectiveVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engineNote.effectiveVolume(), 0.4f);
}

TEST_F(AudioTest, AOneShotEndsOnItsOwnWithoutStoppingTheSource) {
    // The source loops so that it is still playing when the one-second one-shot ends on frame 60.
    AudioSource& source = MakeSource(true);
    source.Play();
    source.PlayOneShot(oneSecond_);
    Frames(59);
    EXPECT_EQ(source.oneShotCount(), 1);
    Frames(1);
    EXPECT_EQ(source.oneShotCount(), 0);
    EXPECT_TRUE(source.isPlaying());
}

// Uses no fixture because it needs two engines, one after the other. The inner scope destroys the
// first before the second is made, and the static listener settings must not carry over.
TEST(AudioListenerTest, ListenerVolumeIsClampedAndEveryNewEngineStartsAtFull) {
    Log::Reset();
    Log::SetStderrSink(false);
    {
        Engine engine;
        AudioListener::SetVolume(1.5f);
        EXPECT_EQ(AudioListener::volume(), 1.0f);
        AudioListener::SetVolume(0.3f);
        AudioListener::SetPause(true);
    }
    Engine engine;
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
}

} // namespace
