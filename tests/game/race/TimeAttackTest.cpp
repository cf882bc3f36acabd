/*
 * Tests the countdown clock inside a small story scene, reading both its label and its remaining
 * seconds, t. ShowTimmerUi sets the time and shows the clock, StartTimmer lets it run and
 * StopTimmer holds it, so a test must show a time before starting. The countdown follows game
 * time, and reaching zero fails the story level or, without one, freezes the game and logs the
 * reason.
 */
#include "game/race/TimeAttack.h"

#include "engine/core/Time.h"
#include "tests/game/story/StoryTestScene.h"

namespace story_test {
namespace {

class TimeAttackTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        Build(3);
        Frames(1);
        GameObject& clock = GameObject::Create("TimeAttack");
        // Starts hidden, so a test can tell that ShowTimmerUi is what activates the clock.
        clock.SetActive(false);
        clock_ = &clock.AddComponent<TimeAttack>();
        clock_->timerTxt = GameObject::Create("Clock").AddComponent<Text>();
    }
    const std::string& Shown() const { return clock_->timerTxt->text(); }

    TimeAttack* clock_ = nullptr;
};

TEST_F(TimeAttackTest, NinetySecondsReadOneThirtyAndFailTheLevelNinetySecondsOfGameTimeLater) {
    clock_->ShowTimmerUi(90);
    EXPECT_EQ(Shown(), "01:30");
    EXPECT_TRUE(clock_->gameObject().activeSelf());
    Wait(5);
    EXPECT_EQ(Shown(), "01:30") << "shown, not started";

    clock_->StartTimmer();
    Wait(30);
    EXPECT_EQ(Shown(), "01:00");
    Time::SetTimeScale(0.5f); // slowed time: the clock follows game time
    // At half speed 119.9 s take 59.95 s off the remaining 60, leaving 0.05 s, which the last 0.1
    // s at full speed uses up.
    Wait(119.9);
    EXPECT_FALSE(manager_->failed);
    Time::SetTimeScale(1.0f);
    Wait(0.1);
    EXPECT_TRUE(manager_->failed);
    EXPECT_TRUE(manager_->LevelFailPanel->activeSelf());
    EXPECT_EQ(Shown(), "00:00");
    EXPECT_EQ(clock_->t, 0.0f);
    EXPECT_FALSE(clock_->startTime);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TimeAttackTest, StopFreezesTheClockAndStartContinuesFromThere) {
    clock_->ShowTimmerUi(90);
    clock_->StartTimmer();
    Wait(10);
    EXPECT_EQ(Shown(), "01:20");
    clock_->StopTimmer();
    const float left = clock_->t;
    Wait(20);
    EXPECT_EQ(Shown(), "01:20");
    // Exact equality holds because a stopped clock subtracts nothing at all.
    EXPECT_EQ(clock_->t, left);
    clock_->StartTimmer();
    Wait(5);
    EXPECT_EQ(Shown(), "01:15");
    EXPECT_FALSE(manager_->failed);
}

TEST_F(TimeAttackTest, AFrozenGameHoldsTheClock) {
    clock_->ShowTimmerUi(2);
    clock_->StartTimmer();
    Time::SetTimeScale(0.0f);
    // The wait is five times the clock's 2 s, so any progress at time scale zero would show.
    Wait(10);
    EXPECT_EQ(clock_->t, 2.0f);
    EXPECT_FALSE(manager_->failed);
}

struct ClockCase {
    const char* name;
    float seconds;
    const char* shown;
};

class TimeAttackClock : public TimeAttackTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TimeAttackClock, ReadsLikeTheStuntClock) {
    clock_->ShowTimmerUi(GetParam().seconds);
    EXPECT_EQ(Shown(), GetParam().shown);
}

// 59.9996 s rounds to 60.000 and reads 01:00, while 59.9 s drops its fraction and reads 00:59. An
// hour is 60 minutes, which wraps to 00.
INSTANTIATE_TEST_SUITE_P(Times, TimeAttackClock,
                         ::testing::Values(ClockCase{"NinetySeconds", 90.0f, "01:30"},
                                           ClockCase{"JustUnderAMinuteRoundsToTheMillisecond", 59.9996f,
                                                     "01:00"},
                                           ClockCase{"JustUnderAMinute", 59.9f, "00:59"},
                                           ClockCase{"FiveMinutes", 300.0f, "05:00"},
                                           ClockCase{"AnHourWrapsTheMinutes", 3600.0f, "00:00"},
                                           ClockCase{"BelowZero", -3.0f, "00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeAttackTest, RunningOutWithNoStoryLevelFreezesTheGameAndSaysWhy) {
    Log::SetAlwaysOn(true);
    Object::Destroy(manager_->gameObject());
    // A frame passes after the destroy call so that the manager is gone before the clock runs out.
    Frames(1);
    clock_->ShowTimmerUi(0.5f);
    clock_->StartTimmer();
    Wait(1);
    EXPECT_EQ(Shown(), "00:00");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Logged("ran out with no story level to fail"));
}

} // namespace
} // namespace story_test
