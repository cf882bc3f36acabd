/*
 * Checks a countdown that shows the level time left and, once it runs out, starts the loading
 * screen towards the main menu. SetUp builds the story scene first, because the timer reaches the
 * loading screen through that scene; Timer then makes a countdown, and the tests let game time
 * pass with Wait. The remaining time is read from textCount and the display from Shown.
 */
#include "game/story/MyTimer.h"

#include "engine/core/Time.h"
#include "tests/game/story/StoryTestScene.h"

namespace story_test {
namespace {

class MyTimerTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        Log::SetAlwaysOn(true);
        Build(3);
        Frames(1);
    }
    /// A level timer of `seconds`, enabled now.
    MyTimer& Timer(float seconds) {
        GameObject& object = GameObject::Create("LevelTimer");
        // The object stays inactive while its fields are filled in, because enabling the timer is
        // what copies levelTime into the running count.
        object.SetActive(false);
        auto& timer = object.AddComponent<MyTimer>();
        timer.levelTime = seconds;
        timer.timerText = GameObject::Create("TimerText").AddComponent<Text>();
        object.SetActive(true);
        return timer;
    }
    static const std::string& Shown(const MyTimer& timer) { return timer.timerText->text(); }
    bool LeftForTheMenu() const {
        const auto* loading = manager_->loading.Get();
        return loading->transitionRunning() && loading->sceneToLoad == "MainMenu";
    }
};

struct TimeCase {
    const char* name;
    float left; // after the first frame
    const char* shown;
};

class LevelTimeShown : public MyTimerTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(LevelTimeShown, AsUnpaddedMinutesAndSeconds) {
    // The first frame already takes 1/60 s off, so that much is added to leave exactly the time
    // under test.
    MyTimer& timer = Timer(GetParam().left + 1.0f / 60.0f);
    Frames(1);
    EXPECT_NEAR(timer.textCount, GetParam().left, 1e-4);
    EXPECT_EQ(Shown(timer), GetParam().shown);
}

// Fractions are dropped rather than rounded, so 119.6 shows 1:59. Minutes are not split into hours
// and seconds have no leading zero, so 3600.5 shows 60:0.
INSTANTIATE_TEST_SUITE_P(Times, LevelTimeShown,
                         ::testing::Values(TimeCase{"TwoMinutesFive", 125.3f, "2:5"},
                                           TimeCase{"OneFiftyNine", 119.6f, "1:59"},
                                           TimeCase{"UnderAMinute", 59.4f, "0:59"},
                                           TimeCase{"AnHour", 3600.5f, "60:0"},
                                           TimeCase{"UnderASecond", 0.5f, "0:0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MyTimerTest, RunningOutLeavesForTheMenuOnceAndSwitchesTheTimerOff) {
    MyTimer& timer = Timer(2);
    Wait(1.95);
    EXPECT_FALSE(manager_->loading->transitionRunning());
    Wait(0.05);
    EXPECT_TRUE(LeftForTheMenu());
    EXPECT_EQ(Shown(timer), "0:0");
    EXPECT_FALSE(timer.enabled());
    EXPECT_FALSE(timer.setval);
    EXPECT_FALSE(manager_->failed) << "no fail panel";
    // A direct call after the end must not start a second scene change.
    timer.checkTime();
    Wait(1);
    EXPECT_FALSE(Logged("already under way")) << "one scene change only";

    // Enabling refills the count from levelTime but does not lift the hold set when the time ran
    // out; that takes boolenbabled(true).
    timer.SetEnabled(true);
    EXPECT_EQ(timer.textCount, 2.0f) << "enabled again it starts over";
    Wait(3);
    EXPECT_EQ(timer.textCount, 2.0f) << "but stays held";
    timer.boolenbabled(true);
    Wait(1);
    EXPECT_NEAR(timer.textCount, 1.0f, 1e-4);
}

TEST_F(MyTimerTest, HoldingFreezesTheTimeAndTheDisplayAndReleasingContinues) {
    MyTimer& timer = Timer(90);
    Wait(10);
    EXPECT_EQ(Shown(timer), "1:20");
    timer.boolenbabled(false);
    const float left = timer.textCount;
    Wait(30);
    EXPECT_EQ(timer.textCount, left);
    EXPECT_EQ(Shown(timer), "1:20");
    timer.boolenbabled(true);
    // The 30 held seconds do not count, so 80 s minus 20.5 s leaves 59.5 s, shown as 0:59.
    Wait(20.5);
    EXPECT_EQ(Shown(timer), "0:59");
}

TEST_F(MyTimerTest, AFrozenGameHoldsTheTimer) {
    MyTimer& timer = Timer(1);
    Time::SetTimeScale(0.0f);
    Wait(5);
    EXPECT_EQ(timer.textCount, 1.0f);
    EXPECT_TRUE(timer.enabled());
}

TEST_F(MyTimerTest, RunningOutWithNoStoryManagerSaysSoAndStillEndsOnce) {
    // The manager is gone before the timer exists, so the countdown ends with no loading screen to
    // start.
    Object::Destroy(manager_->gameObject());
    Frames(1);
    MyTimer& timer = Timer(0.5f);
    Wait(1);
    EXPECT_FALSE(timer.enabled());
    int errors = 0;
    for (const LogRecord& record : Log::History()) {
        errors += record.message.find("no story loading screen") != std::string::npos;
    }
    // The timer ends halfway through the second, and the frames after that must not repeat the
    // error.
    EXPECT_EQ(errors, 1);
}

} // namespace
} // namespace story_test
