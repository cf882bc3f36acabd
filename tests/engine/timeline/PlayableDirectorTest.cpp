/*
 * Plays a short cutscene through a PlayableDirector and watches two results: which bound objects
 * are active, and the order in which signals arrive in fired_. The fixture builds the timeline,
 * binds its names to objects and attaches a recording listener to each signal. Tests then call
 * Play on the director once and use the fixture's own Play to run frames, which is what moves the
 * play head.
 */
#include "engine/timeline/PlayableDirector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/timeline/TimelineLibrary.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A 1 s cutscene: a rig on from 0.25 to 0.75, two camera shots, and three signals.
std::shared_ptr<const TimelineAsset> MakeCutscene() {
    auto asset = std::make_shared<TimelineAsset>("Intro", 1.0);
    asset->AddSpan("Rig", 0.25, 0.75);
    // The two shots meet at 0.5, where the Middle marker also sits, so the cut and that signal
    // fall on the same moment.
    asset->AddSpan("CamA", 0.0, 0.5);
    asset->AddSpan("CamB", 0.5, 1.0);
    asset->AddMarker("Begin", 0.0);
    asset->AddMarker("Middle", 0.5);
    // This marker lies exactly on the duration, so the final step has to include its end point for
    // the signal to fire.
    asset->AddMarker("End", 1.0);
    return asset;
}

class PlayableDirectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rig_ = &GameObject::Create("Rig");
        camA_ = &GameObject::Create("CamA");
        camB_ = &GameObject::Create("CamB");
        for (GameObject* object : {rig_, camA_, camB_}) {
            // Everything starts switched off, so an object found active was switched on by the
            // director.
            object->SetActive(false);
        }
        director_ = &GameObject::Create("Director").AddComponent<PlayableDirector>();
        director_->playableAsset = MakeCutscene();
        // CamB stays last because a test removes it with pop_back.
        director_->bindings = {{"Rig", Ref<GameObject>(rig_)},
                               {"CamA", Ref<GameObject>(camA_)},
                               {"CamB", Ref<GameObject>(camB_)}};
        // The order fixes the indices tests use: signals[0] is Begin and signals[1] is Middle. The
        // listener captures the literal's pointer by value, so it stays valid after the loop.
        for (const char* signal : {"Begin", "Middle", "End"}) {
            SignalReaction reaction;
            reaction.signal = signal;
            reaction.reaction.AddListener([this, signal] { fired_.push_back(std::string(signal)); });
            director_->signals.push_back(std::move(reaction));
        }
    }

    // Frames at 60 Hz: `seconds` of play.
    void Play(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    GameObject* rig_ = nullptr;
    GameObject* camA_ = nullptr;
    GameObject* camB_ = nullptr;
    PlayableDirector* director_ = nullptr;
    std::vector<std::string> fired_;
};

TEST_F(PlayableDirectorTest, SwitchesBoundObjectsOnlyWhileTheirSpansCoverThePlayHead) {
    director_->Play();
    // No frame has run yet: Play itself applies the spans that cover time 0.
    EXPECT_TRUE(camA_->activeSelf());
    EXPECT_FALSE(rig_->activeSelf());
    // 0.3 s is 18 frames. The heads checked in this test are about 0.3, 0.6, 0.9 and then past the
    // end at 1.0.
    Play(0.3);
    EXPECT_TRUE(rig_->activeSelf());
    Play(0.3);
    EXPECT_FALSE(camA_->activeSelf());
    EXPECT_TRUE(camB_->activeSelf());
    Play(0.3);
    EXPECT_FALSE(rig_->activeSelf());
    Play(0.2);
    EXPECT_FALSE(director_->isPlaying());
    EXPECT_FALSE(camB_->activeSelf()) << "a span that ends with the timeline is off once it stopped";
}

TEST_F(PlayableDirectorTest, FiresEverySignalOnceInTimeOrderIncludingTheOneAtTheEnd) {
    int stops = 0;
    director_->stopped.Add([&stops] { ++stops; });
    director_->Play();
    EXPECT_TRUE(fired_.empty()) << "markers fire as the play head moves, never inside Play";
    // Running for twice the duration shows that nothing fires again after the end.
    Play(2.0);
    EXPECT_EQ(fired_, (std::vector<std::string>{"Begin", "Middle", "End"}));
    EXPECT_EQ(stops, 1);
}

TEST_F(PlayableDirectorTest, AJumpSkipsEarlierSignalsButPlaysTheRemainingOnes) {
    director_->Play();
    // One frame lets Begin, at time 0, fire before the jump.
    Frames(1);
    // Lands at 1.0 - 0.2 = 0.8, beyond Middle at 0.5, which must not fire; only End is still
    // ahead.
    director_->SetTime(director_->duration() - 0.2);
    EXPECT_FALSE(camA_->activeSelf());
    EXPECT_TRUE(camB_->activeSelf()) << "the spans at the new time apply at once";
    Play(0.5);
    EXPECT_EQ(fired_, (std::vector<std::string>{"Begin", "End"}));
    EXPECT_FALSE(director_->isPlaying());
}

TEST_F(PlayableDirectorTest, StandsStillAtTimeScaleZero) {
    director_->Play();
    Time::SetTimeScale(0.0f);
    Play(5.0);
    EXPECT_DOUBLE_EQ(director_->time(), 0.0);
    EXPECT_TRUE(director_->isPlaying());
    Time::SetTimeScale(0.5f);
    Play(1.0);
    // 60 frames at half speed move the head by 0.5.
    EXPECT_NEAR(director_->time(), 0.5, 1e-6) << "scaled time drives the play head";
}

TEST_F(PlayableDirectorTest, AReactionThatRestartsTheTimelineEndsThePassThatFiredIt) {
    int begins = 0;
    director_->signals[0].reaction.AddListener([&begins] { ++begins; });
    director_->signals[1].reaction.AddListener([this] {
        // The recording listener from SetUp was added first, so fired_ already holds Begin and
        // Middle here. When Middle comes round again the size is 4, so the jump happens only once.
        if (fired_.size() == 2) {
            director_->SetTime(0.0);
        }
    });
    director_->Play();
    Play(0.6);
    EXPECT_EQ(fired_, (std::vector<std::string>{"Begin", "Middle", "Begin"}))
        << "after the jump back the first marker plays again, and nothing past the jump fired";
    EXPECT_EQ(begins, 2);
    // Middle is reached after about 30 of the 36 frames, leaving roughly 0.1 s of play after the
    // jump.
    EXPECT_LT(director_->time(), 0.2);
}

TEST_F(PlayableDirectorTest, ASpanWithoutABoundObjectIsReportedAndTheRestStillPlays) {
    director_->bindings.pop_back();
    director_->Play();
    EXPECT_TRUE(Logged("binds 'CamB', which this director does not supply"));
    Play(2.0);
    EXPECT_EQ(fired_.size(), 3u);
}

TEST_F(PlayableDirectorTest, SceneFieldsNameTimelinesFromTheLibrary) {
    TimelineLibrary::Register(MakeCutscene());
    EXPECT_EQ(TimelineLibrary::Find("Intro")->duration(), 1.0);
    EXPECT_EQ(TimelineLibrary::Find("Outro"), nullptr);
}

} // namespace
