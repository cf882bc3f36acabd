/*
 * Checks the level clock from the text it shows to time running out, the revive offer, a granted
 * revive and failure. Two table-driven suites call the formatters directly and need no level. The
 * other tests run a level through the shared fixture, often setting the remaining time just above
 * a threshold and stepping over it. Game time and real time part once the clock runs out: the time
 * scale drops to 0 and stops the clock, while the revive spinner keeps running down.
 */
#include "game/race/TimerScript.h"

#include "tests/game/race/TimedLevelTestScene.h"

#include <ostream>

namespace {

using race_test::TimedLevelTest;

// One row for either formatter suite: seconds goes in and label must come out. The name becomes
// part of the test's name, so it has to be unique within its suite and hold no spaces or
// punctuation.
struct LabelCase {
    const char* name;
    float seconds;
    const char* label;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its reports
// instead of the struct's raw bytes.
void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.name;
}

class TimedClockFormatTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(TimedClockFormatTest, ShowsWholeMinutesAndWholeSecondsOfTheRemainder) {
    EXPECT_EQ(TimerScript::FormatClock(GetParam().seconds), GetParam().label);
}

// The fraction is dropped before the split into minutes and seconds: 75.3 becomes 75, which is 1 *
// 60 + 15, so "01:15". Rounding would turn 59.7 into "01:00". Minutes don't wrap into hours, so
// 3725 = 62 * 60 + 5 gives "62:05", and a time just below zero shows no minus sign.
INSTANTIATE_TEST_SUITE_P(Times, TimedClockFormatTest,
                         ::testing::Values(LabelCase{"SecondsAreCutNotRounded", 75.3f, "01:15"},
                                           LabelCase{"JustBelowAMinute", 59.7f, "00:59"},
                                           LabelCase{"JustAboveFiftyNine", 59.01f, "00:59"},
                                           LabelCase{"JustBelowTwoMinutes", 119.99f, "01:59"},
                                           LabelCase{"JustAboveHundredNineteen", 119.01f, "01:59"},
                                           LabelCase{"AWholeMinute", 60.0f, "01:00"},
                                           LabelCase{"UnderASecond", 0.2f, "00:00"},
                                           LabelCase{"MinutesPastAnHourKeepCounting", 3725.0f, "62:05"},
                                           LabelCase{"AStepBelowZeroShowsZero", -0.01f, "00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ReviveCounterFormatTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ReviveCounterFormatTest, RoundsToTheNearestWholeNumberAndAHalfToTheEvenOne) {
    EXPECT_EQ(TimerScript::FormatCounter(GetParam().seconds), GetParam().label);
}

// Halves go to the even neighbour, so 6.5 and 5.5 both give "6" and 0.5 gives "0"; rounding halves
// upwards would give "7" and "1" for the first and last. The row at -0.06 rules out a "-0" label
// once the counter has stepped past zero.
INSTANTIATE_TEST_SUITE_P(Counters, ReviveCounterFormatTest,
                         ::testing::Values(LabelCase{"Full", 7.0f, "7"}, LabelCase{"HalfUpToEven", 6.5f, "6"},
                                           LabelCase{"HalfDownToEven", 5.5f, "6"},
                                           LabelCase{"HalfToZero", 0.5f, "0"},
                                           LabelCase{"BelowHalf", 2.49f, "2"},
                                           LabelCase{"AboveHalf", 2.51f, "3"},
                                           LabelCase{"PastZeroShowsZero", -0.06f, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedLevelTest, ANinetySecondLevelFirstShowsOneTwentyNineAfterTheClocksFirstFrame) {
    NewModeGameManager& mode = Start();
    Seconds(0.2);
    EXPECT_EQ(Clock().time, 90.0f) << "the clock waits for the objective";
    mode.HideObjective();
    // One frame is enough to take the time just under 90 s, and as the fraction is cut the label
    // goes straight to 89 s, "01:29"; "01:30" isn't shown after that frame.
    Frames(1);
    EXPECT_EQ(ClockText(), "01:29");
    EXPECT_EQ(mode.timerText->color, glm::vec4(1, 1, 1, 1));
}

TEST_F(TimedLevelTest, TheClockTurnsRedOnceLessThanThirtySecondsRemain) {
    StartDriving();
    // 30.1 s less 0.05 s is 30.05 s, still white. A further 0.1 s leaves about 29.95 s, which is
    // below 30 and so red.
    Clock().time = 30.1f;
    Seconds(0.05);
    EXPECT_EQ(Mode().timerText->color, glm::vec4(1, 1, 1, 1));
    Seconds(0.1);
    EXPECT_EQ(ClockText(), "00:29");
    EXPECT_EQ(Mode().timerText->color, glm::vec4(1, 0, 0, 1));
}

TEST_F(TimedLevelTest, TimeUpFreezesTheGameBehindTheReviveOfferWithItsCounterAtSeven) {
    NewModeGameManager& mode = StartDriving();
    // Time counts as up below 0.25 s, not at zero. The first 0.05 s leaves about 0.27 s and the
    // clock runs on; the second leaves about 0.22 s and stops it.
    Clock().time = 0.32f;
    Seconds(0.05);
    EXPECT_FALSE(Clock().stopTimer) << "0.25 s or more is still time";
    Seconds(0.05);
    EXPECT_TRUE(Clock().stopTimer);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(mode.revivePanel->activeSelf());
    EXPECT_EQ(mode.counterText->text(), "7");
    const float frozen = Clock().time;
    Seconds(1);
    EXPECT_EQ(Clock().time, frozen) << "the clock stands still at time scale 0";
}

TEST_F(TimedLevelTest, WithNoActionTheSpinnerRunsDownInRealTimeAndTheLevelFailsSevenSecondsLater) {
    NewModeGameManager& mode = StartDriving();
    RunOut();
    // The time scale is already 0 here, so only real time can move the spinner. Three seconds take
    // the counter from 7 to 4 and the fill to 1 - 0.42 = 0.58.
    Seconds(3.0);
    EXPECT_EQ(mode.counterText->text(), "4");
    EXPECT_NEAR(mode.spinnerImage->fillAmount, 1.0f - 0.14f * 3.0f, 0.02f);
    // This makes 6.9 s in all, just short of failure; the 0.3 s below brings it to 7.2 s, past the
    // moment the level fails.
    Seconds(3.9);
    EXPECT_FALSE(mode.failPanel->activeSelf());
    EXPECT_TRUE(mode.revivePanel->activeSelf());
    Seconds(0.3);
    EXPECT_TRUE(mode.failPanel->activeSelf()) << "about 7.07 s of real time after the time ran out";
    EXPECT_FALSE(mode.revivePanel->activeSelf());
    EXPECT_EQ(mode.counterText->text(), "0");
    EXPECT_FALSE(Clock().gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Progressions("fail"), 1);
    Seconds(1);
    EXPECT_EQ(Progressions("fail"), 1) << "the checks end with the clock's object";
}

TEST_F(TimedLevelTest, AHiddenRevivePanelComesBackOnTheNextFrameWhileTimeIsUp) {
    NewModeGameManager& mode = StartDriving();
    RunOut();
    // Hides only the panel and leaves the clock's time-up state alone, so the check made each
    // frame has to show the offer again.
    mode.revivePanel->SetActive(false);
    Frames(1);
    EXPECT_TRUE(mode.revivePanel->activeSelf());
}

TEST_F(TimedLevelTest, AGrantedReviveAddsThirtySecondsTurnsTheClockWhiteAndRedAgainBelowThirty) {
    NewModeGameManager& mode = StartDriving();
    Online(true);
    RunOut();
    Seconds(2);
    // The leftover time is kept because a revive adds to it rather than setting the clock to 30.
    // It is under 0.25 s, the limit at which time is up.
    const float left = Clock().time;
    mode.AddExtraTime();
    EXPECT_EQ(Ads(&Varek::Utils::AdsManager::rewardedRequests), 1);
    EXPECT_TRUE(Clock().stopSpinner);
    // Read after the ad request, which stops the spinner. If it were still running, the next half
    // second would take about 0.07 off the fill.
    const float fill = mode.spinnerImage->fillAmount;
    Seconds(0.5);
    EXPECT_EQ(mode.spinnerImage->fillAmount, fill) << "the spinner waits for the ad";
    mode.OnRevive(); // the ad's reward action
    EXPECT_FLOAT_EQ(Clock().time, left + 30.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(Clock().stopTimer || Clock().stopSpinner);
    EXPECT_FALSE(mode.revivePanel->activeSelf());
    EXPECT_EQ(mode.counter, 7.0f);
    EXPECT_EQ(mode.spinnerImage->fillAmount, 1.0f);
    EXPECT_EQ(mode.timerText->color, glm::vec4(1, 1, 1, 1));
    // The clock restarts a fraction of a second above 30 s, so it is still white after 0.1 s.
    // After 0.4 s in all it must be below 30 s, because less than 0.25 s was left over.
    Seconds(0.1);
    EXPECT_EQ(mode.timerText->color, glm::vec4(1, 1, 1, 1));
    Seconds(0.3);
    EXPECT_EQ(mode.timerText->color, glm::vec4(1, 0, 0, 1)) << "red again as soon as it drops below 30 s";
    Seconds(1);
    EXPECT_NEAR(Clock().time, left + 30.0f - 1.4f, 0.02f) << "one clock, running at game speed";
    // Running out a second time, 0.3 s less 0.1 s being under the 0.25 s limit, must bring the
    // offer back as the first time did.
    Clock().time = 0.3f;
    Seconds(0.1);
    EXPECT_TRUE(mode.revivePanel->activeSelf()) << "revives are unlimited";
}

TEST_F(TimedLevelTest, OfflineTheReviveShowsTheNoRewardNoticeAndClosingItFailsTheLevel) {
    NewModeGameManager& mode = StartDriving();
    Online(false);
    RunOut();
    mode.AddExtraTime();
    EXPECT_EQ(Ads(&Varek::Utils::AdsManager::rewardedRequests), 0);
    EXPECT_TRUE(mode.noReward->activeSelf());
    Frames(1);
    EXPECT_TRUE(mode.revivePanel->activeSelf()) << "the time-up check brings the offer back";
    EXPECT_TRUE(mode.noReward->activeSelf());
    const float fill = mode.spinnerImage->fillAmount;
    // Longer than the roughly 7 s in which a running spinner fails the level, so the fail panel
    // staying hidden shows that the spinner is really stopped.
    Seconds(10);
    EXPECT_EQ(mode.spinnerImage->fillAmount, fill) << "a frozen spinner never fails the level";
    EXPECT_FALSE(mode.failPanel->activeSelf());
    mode.SetAdNotAvailableboolTrue();
    EXPECT_FALSE(mode.noReward->activeSelf());
    Frames(3);
    EXPECT_TRUE(mode.failPanel->activeSelf());
    EXPECT_FALSE(Clock().gameObject().activeSelf());
    EXPECT_FALSE(Clock().adNotAvailabe);
    EXPECT_EQ(Progressions("fail"), 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TimedLevelTest, ARewardArrivingAfterTheLevelFailedChangesNothing) {
    NewModeGameManager& mode = StartDriving();
    RunOut();
    // Fails the level without waiting for the spinner. The late reward below must then neither
    // start time again nor take the fail panel away.
    mode.SetAdNotAvailableboolTrue();
    Frames(3);
    mode.OnRevive();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(mode.failPanel->activeSelf());
}

} // namespace
