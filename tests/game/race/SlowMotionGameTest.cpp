/*
 * Checks how a ramp slows the game when the driven car of a stunt race touches it. The tests call
 * the ramp's trigger handler directly with a chosen collider and speed, then read the global time
 * scale as frames pass. Each accepted entry runs its own three-second sequence in real time, which
 * ends by setting the scale to 1 whatever it was. The scale is shared by the ramp, the race's
 * pause and resume and the tests themselves, so the last writer wins.
 */
#include "game/race/SlowMotionGame.h"

#include "tests/game/race/StuntRaceTestScene.h"

namespace {

using race_test::StuntRaceTest;
using Varek::SlowMotionGame;
using Varek::StuntModeManager;

class SlowMotionGameTest : public StuntRaceTest {
protected:
    SlowMotionGame& Ramp() {
        GameObject& ramp = GameObject::Create("Ramp");
        ramp.AddComponent<BoxCollider>().SetIsTrigger(true);
        return ramp.AddComponent<SlowMotionGame>();
    }
    /// The driven car, moving at `kmh`, touches the ramp.
    void Enter(SlowMotionGame& ramp, float kmh) {
        StuntModeManager& race = Race();
        // Velocity is in metres per second: 45 km/h becomes 12.5.
        race.currentCarController->rigidbody()->velocity = {0, 0, kmh / 3.6f};
        ramp.OnTriggerEnter(*race.currentSelectedCar->GetComponent<BoxCollider>());
    }
    /// Frames covering `seconds` of real time.
    void Real(double seconds) { Seconds(seconds); }
};

TEST_F(SlowMotionGameTest, AFastCarSlowsTheGameToAQuarterForThreeSecondsOfRealTime) {
    StartRacing();
    SlowMotionGame& ramp = Ramp();
    Enter(ramp, 45);
    EXPECT_EQ(Time::timeScale(), 0.25f);
    // 2.95 s is 177 frames and the 0.07 s below adds 4, so the two checks lie either side of frame
    // 180. Timed in scaled seconds, the slow motion would last four times as long.
    Real(2.95);
    EXPECT_EQ(Time::timeScale(), 0.25f);
    Real(0.07);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SlowMotionGameTest, ACarBelowFortyDoesNotSlowTheGameButTheScaleIsStillResetAfterThreeSeconds) {
    StartRacing();
    SlowMotionGame& ramp = Ramp();
    Enter(ramp, 39);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Time::SetTimeScale(0.5f); // something else slowed the game meanwhile
    Real(3.02);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SlowMotionGameTest, TwoEntriesOneSecondApartEndTheSlowMotionWhenTheFirstOneRunsOut) {
    StartRacing();
    SlowMotionGame& ramp = Ramp();
    Enter(ramp, 60);
    Real(1);
    Enter(ramp, 60);
    // The first entry is now 177 frames old and the second 117. Four more frames end the first
    // sequence; the second ends at frame 240, which the last wait passes by one.
    Real(1.95);
    EXPECT_EQ(Time::timeScale(), 0.25f);
    Real(0.07);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the first sequence ends two seconds into the second one";
    Time::SetTimeScale(0.25f);
    Real(1);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "and the second one resets it again at its own end";
}

TEST_F(SlowMotionGameTest, OtherCollidersAndRampsOutsideAStuntRaceLeaveTheTimeScaleAlone) {
    SlowMotionGame& ramp = Ramp();
    GameObject& stranger = GameObject::Create("Stranger");
    stranger.SetTag("Car");
    Collider& collider = stranger.AddComponent<BoxCollider>();
    ramp.OnTriggerEnter(collider);
    Time::SetTimeScale(0.5f);
    // Waiting past three seconds also shows that no delayed reset was scheduled.
    Real(3.1);
    EXPECT_EQ(Time::timeScale(), 0.5f);

    Time::SetTimeScale(1.0f);
    StartRacing();
    Time::SetTimeScale(0.5f);
    GameObject& ai = Race().aiCar->gameObject();
    ai.AddComponent<BoxCollider>();
    // 30 m/s is 108 km/h, well above the threshold, so speed cannot be why the ramp ignores this
    // entry.
    Race().currentCarController->rigidbody()->velocity = {0, 0, 30};
    ramp.OnTriggerEnter(*ai.GetComponent<BoxCollider>());
    EXPECT_EQ(Time::timeScale(), 0.5f) << "the untagged AI car is not the driven car";
}

TEST_F(SlowMotionGameTest, ResumingFromThePauseMenuDuringASlowMotionBringsBackFullSpeed) {
    StuntModeManager& race = StartRacing();
    SlowMotionGame& ramp = Ramp();
    Enter(ramp, 80);
    ASSERT_EQ(Time::timeScale(), 0.25f);
    race.Pause();
    EXPECT_EQ(Time::timeScale(), 0.25f) << "pausing leaves the time scale alone";
    race.Resume();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

} // namespace
