/*
 * Takes a GameManager through failing, winning, pausing, skipping, restarting and leaving a level,
 * and checks the panels, stored preferences, time scale, sound volume and reported events that
 * follow. StartAt stores a level index and then builds the scene, so that the scene starts on that
 * level. The key it writes depends on the current mode, so a test for another mode must set the
 * mode before calling it. Winning moves the stored index on at once, while events go on naming the
 * level just played, and several tests depend on that difference.
 */
#include "game/story/GameManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "tests/game/story/StoryTestScene.h"

#include <set>

namespace story_test {
namespace {

class GameManagerTest : public StoryTest {
protected:
    // The level index stored, then the scene started (its first frame run).
    void StartAt(int index, int levels = 8) {
        // Village levels and race levels keep separate indices. The value has to be stored before
        // Build, because the started level is chosen from it.
        PlayerPrefs::SetInt(Varek::ModeManager::currentmode == Varek::GameModes::DesertVillage
                                ? "CurrentLevel"
                                : "RaceCurrentLevel",
                            index);
        Build(levels);
        Frames(1);
    }
    static int Stored(const char* key) { return PlayerPrefs::GetInt(key); }
};

TEST_F(GameManagerTest, GameOverTwiceShowsOneFailPanelAndFailsTheLevelOnce) {
    StartAt(2);
    int fails = 0;
    Level(2).OnFailed.AddListener([&fails] { ++fails; });
    manager_->GameOver();
    // The second call must add nothing: the listener, the panel event, the fail report and the
    // interstitial are all expected exactly once.
    manager_->GameOver();
    EXPECT_TRUE(manager_->LevelFailPanel->activeSelf());
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(Designs("Level_L2FailPanelAppear"), 1);
    EXPECT_EQ(Progressions("Level_L2", "fail"), 1);
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(GameManagerTest, ActivityCompletedTwiceWinsOnceButCompletesTheLevelTwice) {
    StartAt(0);
    PlayerPrefs::SetInt("Cash", 0);
    manager_->ActivityCompleted(1.0f);
    manager_->ActivityCompleted(1.0f);
    // Half of the one-second delay has passed, so the panel is still hidden; the next half second
    // completes it.
    Wait(0.5);
    EXPECT_FALSE(manager_->LevelCompletePanel->activeSelf());
    Wait(0.5);
    EXPECT_TRUE(manager_->LevelCompletePanel->activeSelf());
    EXPECT_EQ(Designs("Level_L0WinPanelAppear"), 1);
    EXPECT_EQ(Stored("CurrentLevel"), 1) << "one SetNextLevelId";
    // The balance was set to 0, so 2000 is what the two calls added together. The reward is paid
    // per call, while the stored index moves only from 0 to 1.
    EXPECT_EQ(Stored("Cash"), 2000) << "each call completes the activity";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f) << "the win panel leaves the sound on";
}

TEST_F(GameManagerTest, ActivityCompletedWithNoDelayShowsTheWinPanelOnAFollowingFrame) {
    StartAt(0);
    manager_->ActivityCompleted(0.0f);
    // Even a zero delay does not show the panel within the call itself; a frame has to run first.
    EXPECT_FALSE(manager_->LevelCompletePanel->activeSelf());
    Frames(1);
    EXPECT_TRUE(manager_->LevelCompletePanel->activeSelf());
}

// `lowest` is the smallest index a replay may pick and `levels` the exclusive upper bound, so ten
// levels allow 1 to 9 in the village and 4 to 9 in the drift race.
struct LastLevelCase {
    const char* name;
    Varek::GameModes mode;
    int levels;
    const char* levelKey;
    const char* unlockedKey;
    int lowest;
};

class LastLevelWon : public GameManagerTest, public ::testing::WithParamInterface<LastLevelCase> {};

TEST_P(LastLevelWon, UnlocksAllAndStoresARandomReplayInTheSameCall) {
    const LastLevelCase& c = GetParam();
    Varek::ModeManager::currentmode = c.mode;
    std::set<int> picked;
    for (int round = 0; round < 40; ++round) {
        // The previous round unlocked the levels and replaced the index, so both are put back to
        // the state of a player on the last level.
        PlayerPrefs::SetString(c.unlockedKey, "false");
        PlayerPrefs::SetInt(c.levelKey, c.levels - 1);
        // The scene is built once, after the preferences are stored; later rounds call the same
        // manager again.
        if (round == 0) {
            Build(c.levels);
            Frames(1);
        }
        manager_->SetNextLevelId();
        EXPECT_EQ(PlayerPrefs::GetString(c.unlockedKey), "true");
        const int next = PlayerPrefs::GetInt(c.levelKey);
        EXPECT_GE(next, c.lowest);
        EXPECT_LT(next, c.levels);
        picked.insert(next);
    }
    // A fixed pick would leave one value in the set and an alternating one two, so three or more
    // are required over the 40 rounds.
    EXPECT_GT(picked.size(), 2u) << "the replay is random";
}

INSTANTIATE_TEST_SUITE_P(Modes, LastLevelWon,
                         ::testing::Values(LastLevelCase{"VillageLevelNine", Varek::GameModes::DesertVillage,
                                                         10, "CurrentLevel", "DesertLevelsUnlocked", 1},
                                           LastLevelCase{"DriftRaceLevelNine", Varek::GameModes::DriftRace,
                                                         10, "RaceCurrentLevel", "RaceLevelsUnlocked", 4}),
                         [](const ::testing::TestParamInfo<LastLevelCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GameManagerTest, TheVillagesLastLevelWonNeverLeavesIndexTenStored) {
    StartAt(9, 10);
    manager_->SetNextLevelId();
    EXPECT_EQ(PlayerPrefs::GetString("DesertLevelsUnlocked"), "true");
    EXPECT_NE(Stored("CurrentLevel"), 10) << "index 10 names no level, so the same call picks a replay";
}

struct NextCase {
    const char* name;
    Varek::GameModes mode;
    int wonLevel;
    int interstitials;
};

class NextAfterAWin : public GameManagerTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextAfterAWin, ShowsAnInterstitialFromStoredIndexTwoOn) {
    // The mode comes first because StartAt picks the preference key from it.
    Varek::ModeManager::currentmode = GetParam().mode;
    StartAt(GetParam().wonLevel);
    manager_->ActivityCompleted(0.0f);
    Frames(1);
    // The count is taken after the win, so an interstitial shown by winning is not charged to
    // Next.
    const int before = Interstitials();
    manager_->Next();
    // The stored index is already one past the level won: winning level 0 stores 1 and shows none,
    // while winning level 1 stores 2 and shows one.
    EXPECT_EQ(Interstitials() - before, GetParam().interstitials);
    EXPECT_EQ(Designs("Level_L" + std::to_string(GetParam().wonLevel) + "NextBtnPress"), 1)
        << "Next still names the level just won";
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, NextAfterAWin,
    ::testing::Values(NextCase{"VillageLevelZero", Varek::GameModes::DesertVillage, 0, 0},
                      NextCase{"VillageLevelOne", Varek::GameModes::DesertVillage, 1, 1},
                      NextCase{"DriftRaceLevelFour", Varek::GameModes::DriftRace, 4, 1}),
    [](const ::testing::TestParamInfo<NextCase>& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, RestartAfterAWinPlaysTheNextLevel) {
    StartAt(0);
    manager_->ActivityCompleted(0.0f);
    Frames(1);
    // The win has already moved the stored index from 0 to 1, so the restart leads to level 1
    // although its event still names level 0.
    manager_->Restart();
    EXPECT_EQ(Stored("CurrentLevel"), 1) << "the reloaded scene starts the stored index";
    EXPECT_EQ(Designs("Level_L0_Restarted"), 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameManagerTest, PauseKeepsTimeRunningWithTheSoundMuted) {
    StartAt(0);
    // The scale is set explicitly so that the check for 1 after Pause does not depend on what
    // starting the level did to it.
    Time::SetTimeScale(1.0f);
    manager_->Pause();
    EXPECT_TRUE(manager_->PausePanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(Designs("Level_L0_Paused"), 1);
    manager_->Resume();
    EXPECT_FALSE(manager_->PausePanel->activeSelf());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(Designs("Level_L0_Resumed"), 1);
}

TEST_F(GameManagerTest, SkipOpenSlowsTimeRatherThanStoppingIt) {
    StartAt(0);
    manager_->SkipOpen();
    // Time still runs, but a thousand times slower, so one second of game time takes 1000 real
    // seconds.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    manager_->SkipClose();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(GameManagerTest, HidingTheLevelTaskRestartsTimeAndShowsTheTaskOfTheLevel) {
    StartAt(3);
    manager_->LevelTask();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    manager_->HideLevelTask();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(dialogue_->Dialogue->text(), "Task 3");
}

TEST_F(GameManagerTest, AStoredLevelPastTheLastStartsNoLevelAndHidesNext) {
    // StartAt builds eight levels by default, indices 0 to 7, so 8 is the first index without a
    // level.
    StartAt(8);
    EXPECT_FALSE(manager_->next->gameObject().activeSelf());
    manager_->GameOver();
    EXPECT_EQ(Designs("Level_FailPanelAppear"), 1) << "the flow still runs, naming no level";
    EXPECT_EQ(AllProgressions(), 0);
}

TEST_F(GameManagerTest, MenuLeavesThroughTheLoadingScreen) {
    StartAt(0);
    // Time is stopped beforehand, so the scale of 1 checked below must come from Menu.
    Time::SetTimeScale(0.0f);
    manager_->Menu();
    EXPECT_TRUE(manager_->loading->gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Designs("Level_L0ReturnToMainMenu"), 1);
}

} // namespace
} // namespace story_test
