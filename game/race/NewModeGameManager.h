#pragma once
// NewModeGameManager: the timed-level mode, on the mode's root of the gameplay scene. It plays the
// stored level: shows its objective, places the chosen car at the level's start, starts the
// level's clock when the objective is dismissed, warns when the car points the wrong way, offers
// a revive through a rewarded ad when time is up (30 s more, as often as granted), and ends in
// the complete panel (reward paid and counted up, the next level unlocked) or the fail panel.
//
// Flow: objective → driving (clock running; pause and resume) → finished (3 s, complete panel) or
// time up (time scale 0, revive panel) → revived (driving again) or failed (fail panel). Every
// way out reloads a scene; the level played and the highest level unlocked live in the store.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <vector>

class CarController;
class ChaseCamera;
class LevelManager;
class TimerScript;
class TypeRegistry;

namespace Varek::Ui {
class LoadingScript;
}

class NewModeGameManager : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    Ref<GameObject> objPanel;
    /// In-level controls and clock, shown after the objective.
    Ref<GameObject> gameplayPanel;
    Ref<GameObject> pausePanel;
    Ref<GameObject> failPanel;
    /// The offer to add time when the clock has run out; holds the spinner and its counter.
    Ref<GameObject> revivePanel;
    /// The notice shown when the revive cannot be offered for lack of a connection.
    Ref<GameObject> noReward;
    Ref<GameObject> completePanel;
    /// Shown when leaving for another scene.
    Ref<GameObject> loadingPanel;
    Ref<Varek::Ui::LoadingScript> loading;
    Ref<Text> objText;
    /// The reward, counted up on the complete panel.
    Ref<Text> earnedCoins;
    /// The level clock; the level's TimerScript writes to it.
    Ref<Text> timerText;
    /// Seconds left on the revive spinner.
    Ref<Text> counterText;
    Ref<Image> spinnerImage;
    /// The wrong-way warning.
    Ref<GameObject> wrongWay;
    /// Drivable cars, in the garage's order; all inactive in the scene.
    std::vector<Ref<GameObject>> cars;
    /// Level objects in play order; all inactive in the scene.
    std::vector<Ref<GameObject>> levels;
    /// The chase camera that follows the driven car.
    Ref<ChaseCamera> carCamera;

    /// Revive seconds left.
    float counter = 7.0f;
    int currentSelectedCar = 0;
    int selectedLevel = 0;
    int totalUnlockedLevel = 0;
    Ref<LevelManager> currentLevelModel;

    /// The running controller.
    static inline Ref<NewModeGameManager> instance;

    static constexpr float kReviveSeconds = 30.0f;
    static constexpr float kReviveCounter = 7.0f;

    /// The objective panel's button: shows the controls, the route markers, starts the clock.
    void HideObjective();
    /// The revive button: a rewarded ad for more time, or the no-connection notice.
    void AddExtraTime();
    /// The revive ad's reward: 30 s more and back to driving.
    void OnRevive();
    /// Declining the revive or closing the no-connection notice: the level fails.
    void SetAdNotAvailableboolTrue();
    void GamePause();
    void GameResume();
    void GameRestart();
    void Home();
    /// The next level, or the main menu after the last one.
    void Next();
    /// true completes the level (once: a later finish is ignored), false fails it.
    void LevelStatus(bool temp);
    /// Shows the wrong-way warning while the driven car points more than 90° from the level's way.
    void CheckCarDirection();
    void SpawnSelectedCar();
    void LevelFail();

    /// The car driven in this level (once spawned), or nullptr.
    GameObject* DrivenCar() const;
    /// The level's clock runs: dismissed objective, time not up, not finished.
    bool ClockRunning() const;
    /// The level is finished (its finish line crossed).
    bool finished() const { return finished_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SpawnLevel(int lvl);
    void ShowObjective();
    Sequence LevelComplete();
    Sequence LevelFailSequence();
    Sequence DelayedTotalCoinAdder();
    void BigBannerShow(bool v);
    void SendProgression(int status);
    void LeaveFor(const char* scene);
    void OnCarUpdated(CarController& car);
    TimerScript* Clock() const;

    bool subscribed_ = false;
    bool finished_ = false;
};
