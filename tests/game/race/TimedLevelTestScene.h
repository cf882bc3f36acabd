#pragma once
// A small timed-level mode built in code: three levels (90 s paying 1000, 60 s paying 550, 45 s
// paying 700), each with its clock, spawn and direction points, two route markers and a finish
// line; two cars; the panels and labels; the analytics facade and the ad manager. Waits are
// counted in frames of 1/60 s from the moment the root is activated.

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlatformService.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GAScript.h"
#include "game/race/FinishTrigger.h"
#include "game/race/LevelManager.h"
#include "game/race/NewModeGameManager.h"
#include "game/race/TimerScript.h"
#include "game/shell/CashSystem.h"
#include "game/shell/LoadingScript.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/vehicle/CarController.h"
#include "tests/game/race/RaceModeTest.h"
#include "tests/game/race/RaceTestTypes.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>

namespace race_test {

struct TestLevel {
    float timeAloted;
    int reward;
};

inline constexpr TestLevel kTestLevels[] = {{90.0f, 1000}, {60.0f, 550}, {45.0f, 700}};

class TimedLevelTest : public RaceModeTest {
protected:
    /// Builds the mode under an inactive root; Activate starts it.
    NewModeGameManager& Build() {
        root_ = &GameObject::Create("TimedModeRoot");
        root_->SetActive(false);
        NewModeGameManager& mode = root_->AddComponent<NewModeGameManager>();
        HiddenPanels({{&mode.objPanel, "ObjectivePanel"},
                      {&mode.gameplayPanel, "GameplayPanel"},
                      {&mode.pausePanel, "PausePanel"},
                      {&mode.failPanel, "FailPanel"},
                      {&mode.revivePanel, "RevivePanel"},
                      {&mode.noReward, "NoReward"},
                      {&mode.completePanel, "CompletePanel"},
                      {&mode.loadingPanel, "LoadingPanel"},
                      {&mode.wrongWay, "WrongWay"}});
        mode.objText = &Child("ObjText").AddComponent<Text>();
        mode.earnedCoins = &Child("EarnedCoins").AddComponent<Text>();
        mode.timerText = &Child("Timer").AddComponent<Text>();
        mode.counterText = &Child("Counter").AddComponent<Text>();
        mode.spinnerImage = &Child("Spinner").AddComponent<Image>();
        for (int car = 0; car < 2; ++car) {
            GameObject& object = ModeCar(car);
            object.SetActive(false);
            mode.cars.emplace_back(object);
        }
        int index = 0;
        for (const TestLevel& setup : kTestLevels) {
            GameObject& level = Child("Level" + std::to_string(index));
            level.SetActive(false);
            LevelManager& manager = level.AddComponent<LevelManager>();
            manager.primaryObjective = "Reach the finish of level " + std::to_string(index);
            manager.levelReward = setup.reward;
            manager.timeAloted = setup.timeAloted;
            GameObject& clock = GameObject::Create("Clock", level.transform());
            manager.timerScript = &clock.AddComponent<TimerScript>();
            GameObject& spawn = GameObject::Create("Spawn", level.transform());
            spawn.transform().SetLocalPosition({5.0f * index, 0, -40});
            spawn.transform().SetLocalEulerAngles({0, 30, 0});
            manager.spawnPoint = &spawn.transform();
            GameObject& way = GameObject::Create("Direction", level.transform());
            way.transform().SetLocalEulerAngles({0, 30, 0});
            manager.directionPoint = &way.transform();
            GameObject& markers = GameObject::Create("Waypoints", level.transform());
            markers.SetActive(false);
            for (int m = 0; m < 2; ++m) {
                GameObject::Create("Marker" + std::to_string(m), markers.transform())
                    .transform()
                    .SetLocalPosition({0, 0, 30.0f * m});
            }
            manager.currentWaypoints = &markers;
            GameObject& finish = GameObject::Create("FinishLine", level.transform());
            finish.transform().SetLocalPosition({0, 0, 100});
            finish.AddComponent<BoxCollider>().SetIsTrigger(true);
            finish.AddComponent<FinishTrigger>();
            mode.levels.emplace_back(level);
            ++index;
        }
        mode.loading = &LoadingScreen();
        mode_ = &mode;
        return mode;
    }

    NewModeGameManager& Start() { return Activated(Build()); }

    /// Starts the mode, lets the car spawn and dismisses the objective.
    NewModeGameManager& StartDriving() {
        NewModeGameManager& mode = Start();
        Seconds(0.2);
        mode.HideObjective();
        return mode;
    }

    NewModeGameManager& Mode() const { return *mode_; }
    TimerScript& Clock() const { return *mode_->currentLevelModel->timerScript; }
    const std::string& ClockText() const { return mode_->timerText->text(); }

    /// Runs the clock down to just above the time-up mark and lets it run out.
    void RunOut() {
        Clock().time = 0.3f;
        Seconds(0.1);
        ASSERT_TRUE(Clock().stopTimer);
    }

    static void Online(bool reachable) {
        PlatformService::Get().device().SetInternetReachability(
            reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                      : NetworkReachability::NotReachable);
    }
    /// What the mode added to the wallet (a fresh wallet holds 1000).
    static int Paid() { return Varek::Utils::CashSystem::CashAmount() - 1000; }

    NewModeGameManager* mode_ = nullptr;
};

} // namespace race_test
