/*
 * Checks how the activity manager starts, completes and fails story levels, with the current
 * level's index kept in the "CurrentLevel" preference. Build() makes the levels; set-up then
 * happens on the first frame or through a direct SetActivites() call. Tests attach listeners to a
 * level's events, let time pass, and compare what fired with the cash paid and the progress events
 * recorded.
 */
#include "game/story/ActivityManager.h"

#include "engine/core/Time.h"
#include "game/story/Activity1.h"
#include "tests/game/story/StoryTestScene.h"

namespace story_test {
namespace {

class ActivityManagerTest : public StoryTest {};

TEST_F(ActivityManagerTest, SetUpStartsOnlyTheStoredLevelAndCountsTheLevels) {
    // Stored before the first frame, because set-up picks the level from this value. Indexes start
    // at 0, so 3 selects the fourth level, "L3".
    PlayerPrefs::SetInt("CurrentLevel", 3);
    Build(8);
    Frames(1);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Level(i).gameObject().activeSelf(), i == 3) << "level " << i;
    }
    EXPECT_EQ(manager_->totalLevels, 8);
    EXPECT_EQ(activities_->GetCurActivityName(), "L3");
}

TEST_F(ActivityManagerTest, ZeroStartDelayFiresOnPreInitAtOnceAndOnInitOnAFollowingFrame) {
    Build(2);
    int preInits = 0;
    int inits = 0;
    // Has to be attached before SetActivites(), which fires OnPreInit during the call.
    Level(0).OnPreInit.AddListener([&preInits] { ++preInits; });
    Level(0).OnInit.AddListener([&inits] { ++inits; });
    activities_->SetActivites();
    EXPECT_EQ(preInits, 1);
    EXPECT_EQ(inits, 0);
    EXPECT_EQ(Progressions("Level_L0", "start"), 0);
    Frames(1);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(Progressions("Level_L0", "start"), 1);
}

TEST_F(ActivityManagerTest, TheStartDelayRunsOnScaledTime) {
    Build(1);
    Level(0).OnInitDelayTimer = 1.0f;
    int inits = 0;
    Level(0).OnInit.AddListener([&inits] { ++inits; });
    Frames(1); // the level manager's first frame sets the level up, at time scale 1
    Time::SetTimeScale(0.0f);
    // Three seconds of frames at time scale 0 use up none of the 1 s delay; the full second is
    // still owed afterwards.
    Wait(3.0);
    EXPECT_EQ(inits, 0);
    Time::SetTimeScale(1.0f);
    Wait(1.0);
    EXPECT_EQ(inits, 1);
}

TEST_F(ActivityManagerTest, TwoCompletionsPay2000AndFireOnCompleteTwice) {
    Build(1);
    PlayerPrefs::SetInt("Cash", 0);
    activities_->SetActivites();
    int completes = 0;
    Level(0).OnComplete.AddListener([&completes] { ++completes; });
    activities_->CompleteCurrentActivity(0.5f);
    activities_->CompleteCurrentActivity(0.5f);
    // One 0.5 s wait covers both completions, so their delays run side by side. Each pays 1000,
    // giving 2000.
    Wait(0.5);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2000);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(Progressions("Level_L0", "complete"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("CashAmount"), 0) << "story cash is not the wallet";
}

TEST_F(ActivityManagerTest, FailingFiresOnFailedAndTheFailEventAndPaysNothing) {
    Build(1);
    PlayerPrefs::SetInt("Cash", 0);
    activities_->SetActivites();
    int fails = 0;
    Level(0).OnFailed.AddListener([&fails] { ++fails; });
    activities_->FailCurrentActivity();
    // No frame has run since the call, so failing takes effect at once, unlike a delayed
    // completion.
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(Progressions("Level_L0", "fail"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
}

TEST_F(ActivityManagerTest, NextUnlockFollowedBySetUpSwitchesTheLevelInPlace) {
    Build(3);
    activities_->SetActivites();
    // Moves only the stored index, from 0 to 1; the levels switch when SetActivites() reads it
    // again.
    activities_->NexActivityUnlock();
    EXPECT_TRUE(Level(0).gameObject().activeSelf()) << "the store changes, the level does not yet";
    activities_->SetActivites();
    EXPECT_FALSE(Level(0).gameObject().activeSelf());
    EXPECT_TRUE(Level(1).gameObject().activeSelf());
    // With an argument, the given index is stored instead of the next one.
    activities_->NexActivityUnlock(0);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 0);
}

TEST_F(ActivityManagerTest, AStoredLevelPastTheLastStartsNoneAndIsReported) {
    // Three levels use indexes 0 to 2, so 5 selects none, and there is no current activity for the
    // later calls to act on.
    PlayerPrefs::SetInt("CurrentLevel", 5);
    Build(3);
    activities_->SetActivites();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Level(i).gameObject().activeSelf());
    }
    EXPECT_TRUE(Logged("stored level 5 names none of the 3 levels"));
    EXPECT_EQ(activities_->GetCurActivityName(), "");
    activities_->CompleteCurrentActivity(0.0f);
    activities_->FailCurrentActivity();
    // Gives even a zero-delay completion time to arrive, so the count below would catch a late
    // event.
    Frames(2);
    EXPECT_EQ(AllProgressions(), 0) << "nothing to complete or fail";
}

TEST_F(ActivityManagerTest, AStepActivityIsSilentAndStillPays) {
    Build(1);
    PlayerPrefs::SetInt("Cash", 0);
    GameObject& step = GameObject::Create("Step");
    // Keeps the activity from starting until the listener is attached; SetActive(true) then starts
    // it.
    step.SetActive(false);
    Activity1& activity = step.AddComponent<Activity1>();
    int inits = 0;
    activity.OnInit.AddListener([&inits] { ++inits; });
    step.SetActive(true);
    Frames(1);
    activity.ActivityComplete();
    activity.ActivityFailed();
    EXPECT_EQ(inits, 1);
    // The single completion pays 1000, and the failure after it takes nothing back.
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 1000);
    EXPECT_EQ(AllProgressions(), 0);
}

TEST_F(ActivityManagerTest, SwitchingALevelOffStopsItsWaitingStart) {
    Build(1);
    Level(0).OnInitDelayTimer = 1.0f;
    int inits = 0;
    Level(0).OnInit.AddListener([&inits] { ++inits; });
    activities_->SetActivites();
    Wait(0.5);
    Level(0).gameObject().SetActive(false);
    // Half the delay had passed at the switch-off, so two more seconds go well beyond the moment
    // the start was due.
    Wait(2.0);
    EXPECT_EQ(inits, 0);
}

} // namespace
} // namespace story_test
