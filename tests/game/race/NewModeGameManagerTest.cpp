/*
 * Runs the timed levels' manager in a built scene, from the stored level and car through the
 * objective, the drive and the finish to the reward or the way out. The tests store their choices
 * in PlayerPrefs before calling Start(), which leaves the objective up, or StartDriving(), which
 * also dismisses it. They then call the manager directly, let simulated time pass with Frames()
 * and Seconds(), and read the result from panels, labels, stored keys and counters. Timed steps
 * are checked shortly before and shortly after they are due. The scene hangs from root_, so
 * destroying that ends a level while the stored keys live on.
 */
#include "game/race/NewModeGameManager.h"

#include "engine/core/Log.h"
#include "game/race/TimedAutopilotRoute.h"
#include "tests/game/race/TimedLevelTestScene.h"

#include <ostream>

namespace {

using race_test::TimedLevelTest;

TEST_F(TimedLevelTest, TheStoredLevelShowsItsObjectiveFirstAndTheCarArrivesATenthOfASecondLater) {
    PlayerPrefs::SetInt("SelectedLevel", 1);
    PlayerPrefs::SetInt("SelectedCar", 1);
    NewModeGameManager& mode = Start();
    EXPECT_EQ(NewModeGameManager::instance.Get(), &mode);
    Frames(1);
    EXPECT_TRUE(mode.levels[1]->activeSelf());
    EXPECT_FALSE(mode.levels[0]->activeSelf() || mode.levels[2]->activeSelf());
    EXPECT_TRUE(mode.objPanel->activeSelf());
    EXPECT_EQ(mode.objText->text(), "Reach the finish of level 1");
    EXPECT_EQ(Progressions("start"), 1);
    // One frame plus 0.03 s is still short of the tenth of a second; the further 0.07 s below
    // brings the total to 0.1 s plus that first frame, just past it.
    Seconds(0.03);
    EXPECT_FALSE(mode.cars[1]->activeSelf());
    Seconds(0.07);
    EXPECT_TRUE(mode.cars[1]->activeSelf());
    EXPECT_FALSE(mode.cars[0]->activeSelf());
    const Transform& spawn = *mode.currentLevelModel->spawnPoint;
    EXPECT_EQ(mode.cars[1]->transform().position(), spawn.position());
    EXPECT_FALSE(mode.gameplayPanel->activeSelf());
    EXPECT_FALSE(mode.currentLevelModel->currentWaypoints->activeSelf());
    // Level 1 allows 60 s and none of it has run: the car is in place, but the clock waits for the
    // objective to be dismissed.
    EXPECT_EQ(Clock().time, 60.0f);
}

TEST_F(TimedLevelTest, TheCarWaitsOnTheLineWhileTheObjectiveIsUp) {
    NewModeGameManager& mode = Start();
    Seconds(0.2);
    // By 0.2 s the car has arrived, so it is the disabled controller that holds it on the line and
    // not its absence.
    EXPECT_FALSE(mode.cars[0]->GetComponent<CarController>()->enabled());
    mode.HideObjective();
    EXPECT_TRUE(mode.cars[0]->GetComponent<CarController>()->enabled());
}

TEST_F(TimedLevelTest, DismissingTheObjectiveShowsTheControlsAndTheRouteAndStartsTheClock) {
    NewModeGameManager& mode = StartDriving();
    EXPECT_FALSE(mode.objPanel->activeSelf());
    EXPECT_TRUE(mode.gameplayPanel->activeSelf());
    EXPECT_TRUE(mode.currentLevelModel->currentWaypoints->activeSelf());
    Seconds(1);
    // Level 0 allows 90 s, so one second of driving leaves 89.
    EXPECT_NEAR(Clock().time, 89.0f, 0.02f);
}

TEST_F(TimedLevelTest, AStoredLevelOrCarOutsideTheSceneFallsBackToTheFirstWithOneLine) {
    Log::SetAlwaysOn(true); // the ad manager switches the output off on its first frame
    // One index past the end and one below zero, so both ends of the range check are used: valid
    // levels are 0 to 2 and valid cars 0 to 1.
    PlayerPrefs::SetInt("SelectedLevel", 7);
    PlayerPrefs::SetInt("SelectedCar", -2);
    NewModeGameManager& mode = Start();
    Seconds(0.2);
    EXPECT_TRUE(mode.levels[0]->activeSelf());
    EXPECT_TRUE(mode.cars[0]->activeSelf());
    EXPECT_TRUE(Logged("SelectedLevel 7 names none of the 3"));
    EXPECT_TRUE(Logged("SelectedCar -2 names none of the 2"));
}

// The label starts at 0 and rises by 100 every tenth of a second, so the count takes one step more
// than the reward has hundreds: 1000 needs 11 steps, or 1.1 s. A reward of 550 stops at 500 after
// 6 steps, or 0.6 s.
struct CountUpCase {
    const char* name;
    int level;
    const char* lastLabel;
    double countSeconds;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of the struct's raw bytes.
void PrintTo(const CountUpCase& c, std::ostream* out) {
    *out << c.name;
}

class TimedCompleteTest : public TimedLevelTest, public ::testing::WithParamInterface<CountUpCase> {};

TEST_P(TimedCompleteTest, TheCompletePanelComesThreeSecondsAfterTheFinishAndCountsTheRewardUpInHundreds) {
    const CountUpCase& c = GetParam();
    PlayerPrefs::SetInt("SelectedLevel", c.level);
    PlayerPrefs::SetInt("TotalLevelsUnlocked", c.level);
    NewModeGameManager& mode = StartDriving();
    Seconds(1);
    mode.LevelStatus(true);
    EXPECT_EQ(Progressions("complete"), 1);
    EXPECT_FALSE(mode.gameplayPanel->activeSelf());
    EXPECT_FALSE(Clock().gameObject().activeSelf()) << "the clock and its checks stop";
    // 2.95 s and then 0.07 s more put the checks on either side of the three-second delay. The
    // reward is paid together with the panel, so nothing may have been paid before it.
    Seconds(2.95);
    EXPECT_FALSE(mode.completePanel->activeSelf());
    EXPECT_EQ(Paid(), 0);
    Seconds(0.07);
    EXPECT_TRUE(mode.completePanel->activeSelf());
    const int reward = mode.currentLevelModel->levelReward;
    EXPECT_EQ(Paid(), reward) << "the whole reward, whatever the label ends on";
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Ads(&Varek::Utils::AdsManager::interstitialRequests), 1);
    Seconds(0.1);
    EXPECT_EQ(mode.earnedCoins->text(), "0");
    Seconds(0.1);
    EXPECT_EQ(mode.earnedCoins->text(), "100");
    // The panel has been open for about 0.22 s here. For the 1.1 s case this waits 0.85 s, to 1.07
    // s, when the label must still be short of 1000; the next 0.1 s reaches 1.17 s, when it must
    // be there.
    Seconds(c.countSeconds - 0.25);
    EXPECT_NE(mode.earnedCoins->text(), c.lastLabel);
    Seconds(0.1);
    EXPECT_EQ(mode.earnedCoins->text(), c.lastLabel);
    // The extra wait shows that the count stops at its last label and that counting pays nothing
    // on top of the reward.
    Seconds(2);
    EXPECT_EQ(mode.earnedCoins->text(), c.lastLabel);
    EXPECT_EQ(Paid(), reward);
}

INSTANTIATE_TEST_SUITE_P(Rewards, TimedCompleteTest,
                         ::testing::Values(CountUpCase{"ThousandEndsOnThousandIn1_1s", 0, "1000", 1.1},
                                           CountUpCase{"FiveFiftyEndsOnFiveHundredIn0_6s", 1, "500", 0.6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedLevelTest, CompletingTheHighestUnlockedLevelUnlocksTheNextAndAReplayUnlocksNothing) {
    NewModeGameManager& mode = StartDriving();
    // A new player has no such key, and finishing level 0 must still count as finishing the
    // highest unlocked level.
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalLevelsUnlocked"));
    mode.LevelStatus(true);
    Seconds(3.1);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalLevelsUnlocked"), 1);
    EXPECT_EQ(mode.totalUnlockedLevel, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 0) << "only Next moves on";

    // The frame after Destroy lets the old manager go before a second scene is built. The stored
    // keys remain, so level 0 is now played with level 1 already unlocked.
    Object::Destroy(*root_);
    Frames(1);
    NewModeGameManager& replay = StartDriving();
    EXPECT_EQ(replay.selectedLevel, 0);
    replay.LevelStatus(true);
    Seconds(3.1);
    // The replayed level 0 is below the highest unlocked level 1, so the value must not rise to 2.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalLevelsUnlocked"), 1);
}

TEST_F(TimedLevelTest, TheLastLevelNeverUnlocksPastItselfAndNextThereGoesToTheMainMenu) {
    // Level 2 is the last of three, so a plain increment on completion would store 3, a level the
    // scene does not have.
    PlayerPrefs::SetInt("SelectedLevel", 2);
    PlayerPrefs::SetInt("TotalLevelsUnlocked", 2);
    NewModeGameManager& mode = StartDriving();
    mode.LevelStatus(true);
    Seconds(3.1);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalLevelsUnlocked"), 2);
    mode.Next();
    EXPECT_EQ(mode.loading->sceneToLoad, "MainMenu");
    EXPECT_TRUE(mode.loadingPanel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 2) << "the last level stays stored";
}

TEST_F(TimedLevelTest, NextBeforeTheLastLevelStoresTheNextAndReloadsTheGameplay) {
    NewModeGameManager& mode = StartDriving();
    // Next goes by the selected level alone: called here without a finish, it stores 0 + 1 and
    // loads the same scene again.
    mode.Next();
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 1);
    EXPECT_EQ(mode.loading->sceneToLoad, "GamePlay");
}

TEST_F(TimedLevelTest, ThePlayersCarCompletesTheLevelAtTheFinishLineAndASecondEntryPaysNothingMore) {
    NewModeGameManager& mode = StartDriving();
    // The trigger is called by hand with a chosen collider, so the result does not depend on
    // driving a car over the line.
    FinishTrigger& finish =
        *mode.currentLevelModel->transform().Find("FinishLine")->gameObject().GetComponent<FinishTrigger>();
    GameObject& stranger = GameObject::Create("Stranger");
    stranger.SetTag("AICar");
    finish.OnTriggerEnter(stranger.AddComponent<BoxCollider>());
    EXPECT_EQ(Progressions("complete"), 0) << "only the player's car finishes";
    BoxCollider& body = *mode.cars[0]->GetComponent<BoxCollider>();
    finish.OnTriggerEnter(body);
    EXPECT_EQ(Progressions("complete"), 1);
    // The second entry comes inside the three-second wait, before the first payout. The 3.1 s
    // after it run to 4.1 s, past both the payout due at 3 s and one that a repeated finish would
    // bring at 4 s.
    Seconds(1);
    finish.OnTriggerEnter(body); // rolled back over the line
    Seconds(3.1);
    EXPECT_EQ(Progressions("complete"), 1);
    EXPECT_EQ(Paid(), 1000);
    Seconds(3.1);
    EXPECT_EQ(Paid(), 1000);
}

// The angle is counted from the level's own way, positive and negative for the two sides.
struct WrongWayCase {
    const char* name;
    float degreesOff;
    bool warned;
};

void PrintTo(const WrongWayCase& c, std::ostream* out) {
    *out << c.name;
}

class WrongWayTest : public TimedLevelTest, public ::testing::WithParamInterface<WrongWayCase> {};

TEST_P(WrongWayTest, TheWarningShowsWhileTheCarPointsMoreThanNinetyDegreesFromTheLevelsWay) {
    NewModeGameManager& mode = StartDriving();
    GameObject& car = *mode.cars[0];
    // The level's way is a heading of 30° about the vertical axis, so the 91° case turns the car
    // to 121° and the -91° case to -61°.
    car.transform().SetRotation(
        glm::angleAxis(glm::radians(30.0f + GetParam().degreesOff), glm::vec3(0, 1, 0)));
    Frames(2);
    EXPECT_EQ(mode.wrongWay->activeSelf(), GetParam().warned);
    // Turning back to the level's way must take the warning down again, not just stop it from
    // being raised.
    car.transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    Frames(2);
    EXPECT_FALSE(mode.wrongWay->activeSelf());
}

// The cases sit one degree either side of the limit, to the right and to the left, so a check that
// loses the sign of the angle or shifts the limit fails.
INSTANTIATE_TEST_SUITE_P(Headings, WrongWayTest,
                         ::testing::Values(WrongWayCase{"NinetyOneRight", 91.0f, true},
                                           WrongWayCase{"EightyNineRight", 89.0f, false},
                                           WrongWayCase{"NinetyOneLeft", -91.0f, true},
                                           WrongWayCase{"EightyNineLeft", -89.0f, false},
                                           WrongWayCase{"Reversed", 180.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedLevelTest, TheCarsUpdateHookChecksTheDirectionOnlyWhileAControllerLives) {
    NewModeGameManager& mode = StartDriving();
    // The hook list is static and outlives the scene. An entry left behind would be called for a
    // manager that is gone, so the manager's end must take its entry out.
    EXPECT_EQ(CarController::afterEveryUpdate.size(), 1u);
    Object::Destroy(*root_);
    Frames(1);
    EXPECT_TRUE(CarController::afterEveryUpdate.empty());
    EXPECT_FALSE(NewModeGameManager::instance);
    (void)mode;
}

TEST_F(TimedLevelTest, PauseFreezesAndSilencesTheLevelAndResumeGivesItBack) {
    NewModeGameManager& mode = StartDriving();
    mode.GamePause();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(mode.pausePanel->activeSelf());
    const float frozen = Clock().time;
    Seconds(1);
    // Exact equality holds because a time scale of 0 adds nothing to the clock, however many
    // frames run.
    EXPECT_EQ(Clock().time, frozen);
    mode.GameResume();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(mode.pausePanel->activeSelf());
}

// Holds the way out as a member function pointer, so one test body covers both calls.
struct LeaveCase {
    const char* name;
    void (NewModeGameManager::*leave)();
    const char* scene;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

class TimedLeaveTest : public TimedLevelTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TimedLeaveTest, LeavingResumesTimeSilencesAndShowsTheLoadingScreen) {
    NewModeGameManager& mode = StartDriving();
    // Leaving starts from a pause, with time stopped: the way out must set the scale back to 1 or
    // the next scene would stand still, yet keep the sound off.
    mode.GamePause();
    (mode.*GetParam().leave)();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(mode.loadingPanel->activeSelf());
    EXPECT_EQ(mode.loading->sceneToLoad, GetParam().scene);
    EXPECT_EQ(Ads(&Varek::Utils::AdsManager::interstitialRequests), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, TimedLeaveTest,
                         ::testing::Values(LeaveCase{"Restart", &NewModeGameManager::GameRestart, "GamePlay"},
                                           LeaveCase{"Home", &NewModeGameManager::Home, "MainMenu"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedLevelTest, TheAutopilotRouteGivesTheMarkersInOrderThenTheFinishAndNothingBeforeTheClock) {
    NewModeGameManager& mode = Start();
    TimedAutopilotRoute& route = root_->AddComponent<TimedAutopilotRoute>();
    route.manager = &mode;
    // Long enough for the car to arrive, so the missing target is due to the objective and not to
    // a missing car.
    Seconds(0.2);
    EXPECT_FALSE(route.NextAutopilotTarget()) << "the objective is still up";
    mode.HideObjective();
    const LevelManager& level = *mode.currentLevelModel;
    // Asserted first because the next line dereferences the optional. Asking again without moving
    // the car must give the same marker.
    ASSERT_TRUE(route.NextAutopilotTarget());
    EXPECT_EQ(*route.NextAutopilotTarget(), level.Waypoint(0)->transform().position());
    // No frame runs between moving the car and asking, so the route has to work out its target
    // from the car's position at the call. Standing on marker 0 gives marker 1, and standing on
    // marker 1, the last here, gives the finish line.
    mode.cars[0]->transform().SetPosition(level.Waypoint(0)->transform().position());
    EXPECT_EQ(*route.NextAutopilotTarget(), level.Waypoint(1)->transform().position());
    mode.cars[0]->transform().SetPosition(level.Waypoint(1)->transform().position());
    const glm::vec3 finish = level.gameObject().transform().Find("FinishLine")->position();
    EXPECT_EQ(*route.NextAutopilotTarget(), finish);
    mode.LevelStatus(true);
    EXPECT_FALSE(route.NextAutopilotTarget()) << "finished: the car parks";
}

} // namespace
