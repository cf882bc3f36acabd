/*
 * Builds in memory the objects that a StuntModeManager refers to and lets tests enter the race at
 * a chosen depth: built but idle, just activated, activated with the intro already seen, or run
 * until the clock starts. Each start helper goes through Build, which wires the references while
 * the root is inactive, so the manager finds them in place once it is activated. Build also fills
 * the pointers behind Race and Coin, so neither may be used before it. DesignEvents and IntroSeen
 * read the analytics service and the saved flags instead.
 */
#pragma once
// A small stunt race built in code: three checkpoints, two coins, two cars, two spawn points, an
// AI car, two intro shots (two cameras and one), the screens and labels, the analytics facade and
// the ad manager. Waits are counted in frames of 1/60 s from the moment the root is activated.

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GAScript.h"
#include "game/race/StuntModeManager.h"
#include "game/shell/CashSystem.h"
#include "game/shell/LoadingScript.h"
#include "game/shell/SharedPref.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/vehicle/AICarController.h"
#include "sdk/vehicle/CarController.h"
#include "sdk/vehicle/ChaseCamera.h"
#include "tests/game/race/RaceModeTest.h"
#include "tests/game/race/RaceTestTypes.h"

#include <cmath>
#include <string>
#include <utility>

namespace race_test {

using Varek::StuntModeManager;

class StuntRaceTest : public RaceModeTest {
protected:
    /// Builds the race under an inactive root; Activate starts it.
    StuntModeManager& Build() {
        root_ = &GameObject::Create("StuntModeRoot");
        // The root must be off before the manager is added; otherwise the race could begin while
        // its lists and labels are still empty.
        root_->SetActive(false);
        StuntModeManager& race = root_->AddComponent<StuntModeManager>();
        race.timerTxt = &Child("Timer").AddComponent<Text>();
        race.checkPointsTxt = &Child("CheckPoints").AddComponent<Text>();
        race.earnedCoinsAmountTxt = &Child("EarnedCoins").AddComponent<Text>();
        race.reward2xBtn = &Child("Reward2x").AddComponent<Button>();
        race.winLossText = &Child("WinLossText").AddComponent<Text>();
        race.text321 = &Child("Text321").AddComponent<Text>();
        HiddenPanels({{&race.pausePanel, "PausePanel"},
                      {&race.levelcompletePanel, "CompletePanel"},
                      {&race.levelFailPanel, "FailPanel"},
                      {&race.newModeArivalScreen, "NewModeScreen"},
                      {&race.screen321, "Screen321"},
                      {&race.winLossScreen, "WinLossScreen"},
                      {&race.drivingControlsCanvas, "Controls"},
                      {&race.introCamBrain, "IntroCamBrain"}});
        race.carCamera = &Child("CarCamera");
        race.carCamera->AddComponent<ChaseCamera>();
        for (int shot = 0; shot < 2; ++shot) {
            GameObject& object = Child("Shot" + std::to_string(shot));
            // Shot 0 gets two cameras (2 - 0) and shot 1 gets one (2 - 1), so the shots differ in
            // length.
            for (int camera = 0; camera < 2 - shot; ++camera) {
                GameObject::Create("Cam" + std::to_string(camera), object.transform());
            }
            race.introCamSequences.emplace_back(object);
        }
        for (int car = 0; car < 2; ++car) {
            race.carsToUse.emplace_back(ModeCar(car));
        }
        for (int spawn = 0; spawn < 2; ++spawn) {
            GameObject& object = Child("Spawn" + std::to_string(spawn));
            // The spawn points lie side by side at x 0 and 10, 50 units behind the first
            // checkpoint at z 0.
            object.transform().SetLocalPosition({10.0f * spawn, 0, -50});
            race.carsSpawnPoints.emplace_back(object);
        }
        GameObject& ai = Child("AiCar");
        ai.AddComponent<Rigidbody>();
        ai.AddComponent<CarController>();
        AICarController& route = ai.AddComponent<AICarController>();
        // The controller is switched off here, so the AI car does not set off as soon as the root
        // is activated.
        route.SetEnabled(false);
        race.aiCar = &route;
        for (int i = 0; i < 3; ++i) {
            GameObject& checkpoint = Child("CheckPoint" + std::to_string(i));
            // The checkpoints lie at z 0, 20 and 40 and the destination at z 100, in a straight
            // line ahead of the spawn points.
            checkpoint.transform().SetLocalPosition({0, 0, 20.0f * i});
            checkpoint.SetActive(false);
            race.checkPoints.emplace_back(checkpoint);
        }
        GameObject& destination = Child("Destination");
        destination.transform().SetLocalPosition({0, 0, 100});
        destination.SetActive(false);
        race.gameEndTrigger = &destination;
        for (int i = 0; i < 2; ++i) {
            coins_[i] = &Child("Coin" + std::to_string(i));
        }
        race.loadingPanel = &LoadingScreen();
        race_ = &race;
        return race;
    }

    StuntModeManager& Start() { return Activated(Build()); }

    /// A race whose intro has been seen already.
    StuntModeManager& StartLaterRace() {
        // The flag has to be saved before Start, because activation begins the race at once.
        Varek::SharedPref::SetFlag(Varek::SharedPref::StuntIntroDisplayed);
        return Start();
    }

    /// Starts a later race and runs it to the start of the clock (0.1 s + 4 s).
    StuntModeManager& StartRacing() {
        StuntModeManager& race = StartLaterRace();
        // At 60 frames a second this is 246 frames, just enough for both waits.
        Seconds(4.1);
        EXPECT_TRUE(race.startTime);
        return race;
    }

    // Valid for i of 0 or 1 only; the index is not checked.
    GameObject& Coin(int i) const { return *coins_[i]; }
    StuntModeManager& Race() const { return *race_; }

    static int DesignEvents(const std::string& name) {
        int count = 0;
        for (const AnalyticsEvent& event : AnalyticsService::Get().Events()) {
            // The comparison adds 1 for a match and 0 otherwise, so the result covers the
            // service's whole event list, not just what the last step sent.
            count += event["kind"] == "design" && event["name"] == name;
        }
        return count;
    }
    static bool IntroSeen() { return Varek::SharedPref::IsFlagSet(Varek::SharedPref::StuntIntroDisplayed); }

    StuntModeManager* race_ = nullptr;
    GameObject* coins_[2] = {nullptr, nullptr};
};

} // namespace race_test
