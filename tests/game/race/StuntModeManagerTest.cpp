/*
 * Follows a stunt race from its intro to the exit buttons, mostly by calling the manager's public
 * methods and stepping frames. A race passes through an optional intro, car set-up, a countdown
 * and the running clock, and is ended by the last checkpoint, the AI car's arrival or the clock
 * reaching zero. Its result waits until 50 s after the start, and the final panel follows 4 s
 * later. The tests observe this through the scene's objects, the wallet, and the analytics and ad
 * counters, with waits placed just before and just after each expected moment.
 */
#include "game/race/StuntModeManager.h"

#include "engine/audio/AudioListener.h"
#include "game/race/StuntAutopilotRoute.h"
#include "tests/game/race/StuntRaceTestScene.h"

#include <ostream>
#include <string>

namespace {

using race_test::StuntRaceTest;
using Varek::StuntModeManager;
using Varek::Utils::AdsManager;
using Varek::Utils::CashSystem;

using StuntIntroTest = StuntRaceTest;

// Two shots of two cameras and one: 5 s + 3 × 1 s + 2 × 2 s.
constexpr double kIntroSeconds = 12.0;

// What the race added to the wallet (a fresh wallet holds 1000).
int Paid() {
    return CashSystem::CashAmount() - 1000;
}

// The arrival screen lasts until 5 s. The first shot's cameras come on at 5 and 6 s and the shot
// ends at 7; the second shot's single camera comes on at 9 s, and the intro closes at 12. The
// waits sample between these moments, at 5.5, 6.5, 7.5 and 9.5 s.
TEST_F(StuntIntroTest, TheFirstRacePlaysTheIntroShotByShotAndStoresTheFlagOnlyAtItsEnd) {
    StuntModeManager& race = Start();
    GameObject& shot0 = *race.introCamSequences[0];
    GameObject& shot1 = *race.introCamSequences[1];
    EXPECT_EQ(DesignEvents("StuntMode_IntroStarted"), 1);
    EXPECT_TRUE(race.newModeArivalScreen->activeSelf());
    EXPECT_TRUE(shot0.activeSelf() && shot1.activeSelf()) << "every shot is shown, its cameras are not";
    EXPECT_FALSE(shot0.children()[0]->activeSelf());

    Seconds(5.5);
    EXPECT_FALSE(race.newModeArivalScreen->activeSelf());
    EXPECT_TRUE(race.introCamBrain->activeSelf());
    EXPECT_TRUE(shot0.children()[0]->activeSelf());
    EXPECT_FALSE(shot0.children()[1]->activeSelf());
    Seconds(1);
    EXPECT_TRUE(shot0.children()[0]->activeSelf()) << "earlier cameras of a shot stay on";
    EXPECT_TRUE(shot0.children()[1]->activeSelf());
    Seconds(1);
    EXPECT_FALSE(shot0.activeSelf()) << "a shot ends after its last camera";
    EXPECT_FALSE(shot1.children()[0]->activeSelf()) << "2 s pass between shots";
    Seconds(2);
    EXPECT_TRUE(shot1.children()[0]->activeSelf());

    // Brings the total to 11.9 s, just short of the end; the next wait reaches 12.05 s. The flag,
    // the completion event and the car set-up must all still be missing here.
    Seconds(kIntroSeconds - 0.1 - 9.5);
    EXPECT_FALSE(IntroSeen());
    EXPECT_FALSE(race.currentSelectedCar);
    EXPECT_EQ(DesignEvents("StuntMode_IntroCompleted"), 0);
    Seconds(0.15);
    EXPECT_TRUE(IntroSeen());
    EXPECT_EQ(DesignEvents("StuntMode_IntroCompleted"), 1);
    EXPECT_FALSE(race.introCamBrain->activeSelf());
    EXPECT_EQ(race.currentSelectedCar.Get(), race.carsToUse[0].Get());
}

TEST_F(StuntIntroTest, LeavingDuringTheIntroLeavesTheFlagUnsetSoTheNextRacePlaysItAgain) {
    Start();
    Seconds(8);
    Object::Destroy(*root_);
    // Without the destruction the intro would have finished within this wait, so an unset flag
    // shows that the sequence stopped with its object.
    Seconds(10);
    EXPECT_FALSE(IntroSeen());
    Start();
    EXPECT_EQ(DesignEvents("StuntMode_IntroStarted"), 2);
}

TEST_F(StuntIntroTest, ALaterRaceSetsTheCarUpATenthOfASecondAfterItStartsWithoutIntroEvents) {
    // selectedCar is static and is read when the race sets up its car, so it has to be chosen
    // beforehand.
    StuntModeManager::selectedCar = 1;
    StuntModeManager& race = StartLaterRace();
    Seconds(0.05);
    EXPECT_FALSE(race.currentSelectedCar);
    Seconds(0.07);
    EXPECT_EQ(race.currentSelectedCar.Get(), race.carsToUse[1].Get());
    EXPECT_FALSE(race.carsToUse[0]->activeSelf());
    EXPECT_TRUE(race.carsToUse[1]->activeSelf());
    EXPECT_EQ(race.currentCarController.Get(), race.carsToUse[1]->GetComponent<CarController>());
    EXPECT_TRUE(race.carCamera->activeSelf() && race.drivingControlsCanvas->activeSelf());
    EXPECT_EQ(race.carCamera->GetComponent<ChaseCamera>()->target.Get(), &race.carsToUse[1]->transform());
    const glm::vec3 at = race.carsToUse[1]->transform().position();
    // Either spawn point is valid; the test does not depend on which one the race picks.
    EXPECT_TRUE(at == race.carsSpawnPoints[0]->transform().position() ||
                at == race.carsSpawnPoints[1]->transform().position());
    EXPECT_TRUE(race.checkPoints[0]->activeSelf());
    EXPECT_FALSE(race.newModeArivalScreen->activeSelf());
    EXPECT_EQ(DesignEvents("StuntMode_IntroStarted") + DesignEvents("StuntMode_IntroCompleted"), 0);
}

// The digits 3, 2 and 1 are read at about 1.1, 2.1 and 3.1 s, and the race is running by 4.1 s.
// Tests that start with StartLaterRace therefore have about four seconds before the clock moves.
TEST_F(StuntRaceTest, TheCountdownShowsThreeTwoOneThenStartsTheClockAndTheAiCarTogether) {
    StuntModeManager& race = StartLaterRace();
    Seconds(0.1);
    EXPECT_TRUE(race.screen321->activeSelf());
    Seconds(1.02);
    EXPECT_EQ(race.text321->text(), "3");
    Seconds(1);
    EXPECT_EQ(race.text321->text(), "2");
    Seconds(1);
    EXPECT_EQ(race.text321->text(), "1");
    EXPECT_FALSE(race.startTime);
    EXPECT_FALSE(race.aiCar->enabled());
    Seconds(1);
    EXPECT_FALSE(race.screen321->activeSelf());
    EXPECT_TRUE(race.startTime);
    EXPECT_TRUE(race.aiCar->enabled());
    Seconds(1);
    EXPECT_EQ(race.timerTxt->text(), "04:58") << "300 s less a second and a frame";
}

struct ClockCase {
    const char* name;
    float seconds;
    const char* label;
};

// GoogleTest finds this overload by the argument's type, so it must stay in the same namespace as
// ClockCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const ClockCase& c, std::ostream* out) {
    *out << c.name;
}

class StuntClockFormatTest : public ::testing::TestWithParam<ClockCase> {};

// Rounding to the millisecond comes before whole seconds are cut off: 59.9996 becomes 60.000 and
// shows 01:00, while 299.4 stays 299.400 and shows 04:59.
TEST_P(StuntClockFormatTest, ShowsMinutesAndWholeSecondsOfTheTimeToTheMillisecond) {
    EXPECT_EQ(StuntModeManager::FormatClock(GetParam().seconds), GetParam().label);
}

// The lambda turns each case's name into part of the test name, so names must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Times, StuntClockFormatTest,
                         ::testing::Values(ClockCase{"FiveMinutes", 300.0f, "05:00"},
                                           ClockCase{"PartSecondsAreDropped", 299.4f, "04:59"},
                                           ClockCase{"Zero", 0.0f, "00:00"},
                                           ClockCase{"RoundsToTheMillisecondFirst", 59.9996f, "01:00"},
                                           ClockCase{"OverAMinute", 61.5f, "01:01"},
                                           ClockCase{"TheMostTheClockCanHold", 500.0f, "08:20"},
                                           ClockCase{"BelowZeroShowsZero", -0.2f, "00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StuntRaceTest, TheClockReachingExactlyZeroLosesTheRaceAndShowsZero) {
    StuntModeManager& race = StartRacing();
    race.t = 0.25f;
    // 0.25 and 0.125 are exact in binary, so two steps land on exactly 0 with no rounding left
    // over. This tells a loss at zero from a loss only below zero.
    engine().Step(0.125);
    EXPECT_TRUE(race.startTime);
    engine().Step(0.125);
    EXPECT_FALSE(race.startTime);
    EXPECT_TRUE(race.levelfinish);
    // Running out of time is recorded in the same flag as an AI arrival.
    EXPECT_TRUE(race.aiWon);
    EXPECT_EQ(race.t, 0.0f);
    EXPECT_EQ(race.timerTxt->text(), "00:00");
    EXPECT_EQ(Progressions("fail"), 1);
    Seconds(1);
    EXPECT_EQ(race.t, 0.0f) << "the clock stays stopped";
}

TEST_F(StuntRaceTest, ACoinBeforeTheStartPaysAndTheClockStartsFromTheExtendedTime) {
    StuntModeManager& race = StartLaterRace();
    Seconds(1);
    // One second in, the countdown is still running. The coin raises timeGiven from 300 to 305,
    // and the clock takes that value when it starts.
    race.CoinCollected(&Coin(0));
    EXPECT_EQ(Paid(), 10);
    EXPECT_EQ(race.coinsCollected, 10);
    EXPECT_EQ(race.timeGiven, 305.0f);
    EXPECT_FALSE(Coin(0).activeSelf());
    Seconds(3.2);
    ASSERT_TRUE(race.startTime);
    EXPECT_EQ(race.timerTxt->text(), "05:04") << "305 s less the first tick";
}

TEST_F(StuntRaceTest, AtTheCapACoinStillPaysButAddsNoTime) {
    StuntModeManager& race = StartRacing();
    for (int i = 0; i < 40; ++i) {
        // Forty coins at 5 s each take 300 s exactly to the 500 s cap. Two coins are enough
        // because CoinCollected pays even for a coin that is already hidden.
        race.CoinCollected(&Coin(i % 2));
    }
    EXPECT_EQ(race.timeGiven, 500.0f);
    const float before = race.t;
    race.CoinCollected(&Coin(0));
    EXPECT_EQ(race.timeGiven, 500.0f);
    EXPECT_EQ(race.t, before);
    EXPECT_EQ(race.coinsCollected, 410);
    EXPECT_EQ(Paid(), 410);
}

TEST_F(StuntRaceTest, APickedUpCoinComesBackAfterFiveSecondsAndPaysAgain) {
    StuntModeManager& race = StartRacing();
    race.CoinCollected(&Coin(1));
    // 297 frames, with 4 more below, so the coin must return around frame 300.
    Seconds(4.95);
    EXPECT_FALSE(Coin(1).activeSelf());
    Seconds(0.07);
    EXPECT_TRUE(Coin(1).activeSelf());
    race.CoinCollected(&Coin(1));
    EXPECT_EQ(Paid(), 20);
}

TEST_F(StuntRaceTest, CheckpointsCountUpOneAtATimeAndTheLastOneWins) {
    StuntModeManager& race = StartRacing();
    EXPECT_EQ(race.checkPointsTxt->text(), "0/3");
    for (int passed = 1; passed <= 3; ++passed) {
        race.CheckPointCollected();
        EXPECT_EQ(race.checkPointsTxt->text(), std::to_string(passed) + "/3");
        int active = 0;
        for (const Ref<GameObject>& checkpoint : race.checkPoints) {
            active += checkpoint->activeSelf();
        }
        // Exactly one checkpoint is active until the last is passed, and then none is.
        EXPECT_EQ(active, passed < 3 ? 1 : 0);
        if (passed < 3) {
            EXPECT_TRUE(race.checkPoints[static_cast<std::size_t>(passed)]->activeSelf());
        }
        EXPECT_EQ(race.levelfinish, passed == 3);
    }
    EXPECT_FALSE(race.startTime);
    EXPECT_FALSE(race.aiWon);
    EXPECT_EQ(Progressions("complete"), 1);
}

TEST_F(StuntRaceTest, TheAutopilotHeadsForTheActiveCheckpointThenTheDestination) {
    StuntModeManager& race = StartRacing();
    auto& route = race.gameObject().AddComponent<Varek::StuntAutopilotRoute>();
    route.manager = &race;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(route.NextAutopilotTarget(),
                  race.checkPoints[static_cast<std::size_t>(i)]->transform().position());
        race.CheckPointCollected();
    }
    // Once the checkpoints are used up the route falls back to the destination, even though the
    // race is already won.
    EXPECT_EQ(route.NextAutopilotTarget(), race.gameEndTrigger->transform().position());
    race.SetEnabled(false);
    EXPECT_EQ(route.NextAutopilotTarget(), std::nullopt) << "a switched-off race offers no route";
}

TEST_F(StuntRaceTest, OnlyTheAiCarReachingTheDestinationEndsTheRace) {
    StuntModeManager& race = StartRacing();
    // The argument tells whether the AI car arrived; the player's own arrival changes nothing,
    // since the player wins by checkpoints.
    race.ReachedDestination(false);
    EXPECT_TRUE(race.startTime);
    EXPECT_FALSE(race.levelfinish || race.aiWon);
    race.ReachedDestination(true);
    EXPECT_FALSE(race.startTime);
    EXPECT_TRUE(race.levelfinish && race.aiWon);
    EXPECT_EQ(Progressions("fail"), 1);
}

TEST_F(StuntRaceTest, AnAiArrivalAfterThePlayersFinishStillTurnsTheResultIntoALoss) {
    StuntModeManager& race = StartRacing();
    for (int i = 0; i < 3; ++i) {
        race.CheckPointCollected();
    }
    // The win has been reported but its result is not shown yet, so this arrival can still
    // overturn it. Both progression events are sent, and the prize is the loser's 500 rather than
    // 1000.
    race.ReachedDestination(true);
    EXPECT_EQ(Progressions("complete"), 1);
    EXPECT_EQ(Progressions("fail"), 1);
    Seconds(55);
    EXPECT_EQ(race.winLossText->text(), "You Loss!");
    EXPECT_TRUE(race.levelFailPanel->activeSelf());
    EXPECT_FALSE(race.levelcompletePanel->activeSelf());
    EXPECT_EQ(race.earnedCoinsAmountTxt->text(), "Earned Coins: 500");
    EXPECT_EQ(Paid(), 500);
}

TEST_F(StuntRaceTest, AnAiArrivalAfterTheWinIsShownKeepsTheCompletePanelButStillReportsTheLoss) {
    StuntModeManager& race = StartLaterRace();
    // Past 50 s a result appears without delay, so the win is shown and paid before the AI car
    // arrives. From then on the panel, text and prize are fixed, and only the report is still
    // sent.
    Seconds(51);
    for (int i = 0; i < 3; ++i) {
        race.CheckPointCollected();
    }
    Seconds(1);
    ASSERT_EQ(race.winLossText->text(), "You Won!");
    race.ReachedDestination(true);
    EXPECT_EQ(Progressions("fail"), 1) << "the AI's arrival is still reported";
    Seconds(3.1);
    EXPECT_TRUE(race.levelcompletePanel->activeSelf());
    EXPECT_FALSE(race.levelFailPanel->activeSelf());
    EXPECT_EQ(race.winLossText->text(), "You Won!");
    EXPECT_EQ(race.earnedCoinsAmountTxt->text(), "Earned Coins: 1000");
    EXPECT_EQ(Paid(), 1000);
}

TEST_F(StuntRaceTest, ARaceWonAtThirtySecondsShowsItsResultAtFiftyAndItsPanelAtFiftyFour) {
    StuntModeManager& race = StartLaterRace();
    EXPECT_EQ(Progressions("start"), 1);
    Seconds(30);
    for (int i = 0; i < 3; ++i) {
        race.CheckPointCollected();
    }
    // The waits add up to 49.95 s here and 50.02 s after the next one. The interstitial is then
    // expected 2 s after the result and the panel 2 s after that, each checked a few frames before
    // and after.
    Seconds(19.95);
    EXPECT_FALSE(race.winLossScreen->activeSelf());
    EXPECT_FALSE(race.gameEndTrigger->activeSelf()) << "the destination stays closed for 50 s";
    Seconds(0.07);
    EXPECT_TRUE(race.gameEndTrigger->activeSelf());
    EXPECT_TRUE(race.winLossScreen->activeSelf());
    EXPECT_EQ(race.winLossText->text(), "You Won!");
    EXPECT_EQ(Paid(), 1000);
    // No coin was taken in this race, so the whole amount in coinsCollected is the prize.
    EXPECT_EQ(race.coinsCollected, 1000);
    Seconds(1.95);
    EXPECT_EQ(Ads(&AdsManager::interstitialRequests), 0);
    Seconds(0.07);
    EXPECT_EQ(Ads(&AdsManager::interstitialRequests), 1);
    Seconds(1.9);
    EXPECT_FALSE(race.levelcompletePanel->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(race.levelcompletePanel->activeSelf());
    EXPECT_FALSE(race.levelFailPanel->activeSelf());
    EXPECT_TRUE(race.winLossScreen->activeSelf()) << "the result screen stays up";
    EXPECT_EQ(race.earnedCoinsAmountTxt->text(), "Earned Coins: 1000");
}

TEST_F(StuntRaceTest, ARaceEndingAfterFiftySecondsGetsItsResultAtOnceAndItsPanelFourSecondsLater) {
    StuntModeManager& race = StartLaterRace();
    Seconds(60);
    race.ReachedDestination(true);
    // A single frame is enough for the result. The panel is then checked at 3.97 s and 4.04 s
    // after the arrival.
    Seconds(0.02);
    EXPECT_TRUE(race.winLossScreen->activeSelf());
    EXPECT_EQ(race.winLossText->text(), "You Loss!");
    Seconds(3.95);
    EXPECT_FALSE(race.levelFailPanel->activeSelf());
    Seconds(0.07);
    EXPECT_TRUE(race.levelFailPanel->activeSelf());
}

TEST_F(StuntRaceTest, CoinsArePaidAsTheyAreTakenAndTheirValueIsNotPartOfThePrize) {
    StuntModeManager& race = StartRacing();
    for (int i = 0; i < 20; ++i) {
        race.CoinCollected(&Coin(i % 2));
    }
    EXPECT_EQ(Paid(), 200);
    for (int i = 0; i < 3; ++i) {
        race.CheckPointCollected();
    }
    Seconds(55);
    // 20 coins at 10 each were paid during the race, and the win adds 1000; the label shows the
    // prize alone.
    EXPECT_EQ(Paid(), 1200);
    EXPECT_EQ(race.earnedCoinsAmountTxt->text(), "Earned Coins: 1000");
}

TEST_F(StuntRaceTest, TheDoubledRewardIsOfferedEveryPressButGrantedOnlyOnce) {
    StuntModeManager& race = StartRacing();
    race.ReachedDestination(true);
    Seconds(51);
    ASSERT_EQ(Paid(), 500);
    // Pressing only requests an ad and logs the press; the money comes from GrantDoubledReward, so
    // the button stays usable after presses that bring no reward.
    race.reward2xBtn->onClick.Invoke();
    race.reward2xBtn->onClick.Invoke();
    EXPECT_EQ(DesignEvents("StuntMode_Reward2xPressed"), 2);
    EXPECT_EQ(Ads(&AdsManager::rewardedRequests), 2);
    EXPECT_EQ(Paid(), 500) << "no ad granted a reward";
    EXPECT_TRUE(race.reward2xBtn->interactable);

    // Pays the 500 prize once more and disables the button. The label shows the doubled 1000 while
    // coinsCollected keeps 500, and a second grant adds nothing.
    race.GrantDoubledReward();
    EXPECT_EQ(Paid(), 1000);
    EXPECT_EQ(race.earnedCoinsAmountTxt->text(), "Earned Coins: 1000");
    EXPECT_EQ(race.coinsCollected, 500);
    EXPECT_FALSE(race.reward2xBtn->interactable);
    race.GrantDoubledReward();
    EXPECT_EQ(Paid(), 1000);
}

TEST_F(StuntRaceTest, WatchingAnAdForTheDoubledRewardDoesNothingWithoutAnAd) {
    StuntModeManager& race = StartRacing();
    // Unlike a press of reward2xBtn, this call does not even request an ad.
    race.WatchADTODoubleReward();
    EXPECT_EQ(Ads(&AdsManager::rewardedRequests), 0);
}

TEST_F(StuntRaceTest, PausingMutesAndShowsThePanelWhileTheClockRunsOn) {
    StuntModeManager& race = StartRacing();
    race.Pause();
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(race.pausePanel->activeSelf());
    EXPECT_EQ(Ads(&AdsManager::interstitialRequests), 1);
    EXPECT_EQ(DesignEvents("StuntMode_Paused"), 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    const float before = race.t;
    Seconds(2);
    // The clock loses 120 separate frame times, so a small tolerance absorbs the float rounding.
    EXPECT_NEAR(race.t, before - 2.0f, 1e-3f);

    // A slowed scale is set by hand to show that Resume forces it to 1 rather than leaving it as
    // it was.
    Time::SetTimeScale(0.25f);
    race.Resume();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(race.pausePanel->activeSelf());
    EXPECT_EQ(Ads(&AdsManager::bannerShowRequests), 1);
    EXPECT_EQ(DesignEvents("StuntMode_Resumed"), 1);
}

// One way out of the race: the method to call, the scene it must load and the event it must log.
// Restart and Next load the same scene and are told apart only by their events.
struct ExitCase {
    const char* name;
    void (StuntModeManager::*operation)();
    const char* scene;
    const char* event;
};

void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.name;
}

// StuntRaceTest is already a test fixture, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class StuntExitTest : public StuntRaceTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(StuntExitTest, LeavesThroughTheLoadingScreenWithSoundAndTimeRestored) {
    StuntModeManager& race = StartRacing();
    // Starts from a muted, frozen game, the worst state an exit can be taken from, so the restored
    // values must come from the exit itself.
    AudioListener::SetVolume(0.0f);
    Time::SetTimeScale(0.0f);
    (race.*GetParam().operation)();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(Ads(&AdsManager::interstitialRequests), 1);
    EXPECT_EQ(race.loadingPanel->sceneToLoad, GetParam().scene);
    EXPECT_TRUE(race.loadingPanel->transitionRunning());
    EXPECT_EQ(DesignEvents(GetParam().event), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, StuntExitTest,
    ::testing::Values(ExitCase{"Restart", &StuntModeManager::Restart, "GamePlay", "StuntMode_Restarted"},
                      ExitCase{"Next", &StuntModeManager::Next, "GamePlay", "StuntMode_NextBtnPressed"},
                      ExitCase{"Menu", &StuntModeManager::Menu, "MainMenu", "StuntMode_ReturnToMainMenu"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
