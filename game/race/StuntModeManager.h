#pragma once
// StuntModeManager: the stunt-drift race, from the moment its root is enabled to the prize. The
// player's car and one AI car race over a desert course: the player wins by passing every
// checkpoint in order; the race is lost when the AI car reaches the destination first or the clock
// runs out. Coins pay 10 at once and put 5 s back on the clock (up to 500 s granted in all).
//
// Flow: scene reset → intro (new-mode screen and camera fly-over, first race only) → car set-up →
// 3-2-1 → racing → finished. Beside it runs the finish sequence: the destination stays closed for
// the first 50 s of game time, then the race's end shows "You Won!" or "You Loss!", pays 1000 or
// 500, asks for an interstitial and shows the panel of that same result 4 s later. The result panels offer
// the prize again for a rewarded ad, at most once. The pause menu leaves the time scale alone, so the race
// goes on behind it. Every way out reloads a scene; only selectedCar, the intro flag and the wallet carry
// over to the next race.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

class AICarController;
class CarController;
class TypeRegistry;

namespace Varek {

namespace Ui {
class LoadingScript;
}

class StuntModeManager : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// The garage's chosen car: an index into carsToUse. Survives scene loads.
    static inline int selectedCar = 0;

    /// The car driven in this race (set at car set-up).
    Ref<GameObject> currentSelectedCar;
    /// The controller on currentSelectedCar; the slow-motion ramps read its speed.
    Ref<CarController> currentCarController;
    /// The AI car's route driver; disabled in the scene until the race starts.
    Ref<AICarController> aiCar;
    /// The on-screen driving controls.
    Ref<GameObject> drivingControlsCanvas;
    /// The chase camera's object.
    Ref<GameObject> carCamera;
    /// The virtual-camera director, active only during the intro.
    Ref<GameObject> introCamBrain;
    /// The intro shots in playing order; each holds its virtual cameras as children, in order.
    std::vector<Ref<GameObject>> introCamSequences;
    /// The drivable cars, in the garage's order.
    std::vector<Ref<GameObject>> carsToUse;
    /// Starting places (position and rotation).
    std::vector<Ref<GameObject>> carsSpawnPoints;
    Ref<Text> timerTxt;
    /// Checkpoint progress: passed, a slash, total.
    Ref<Text> checkPointsTxt;
    /// The prize line of the result panels.
    Ref<Text> earnedCoinsAmountTxt;
    Ref<Button> reward2xBtn;
    /// Value of the coins picked up (10 each); the finish replaces it by the prize.
    int coinsCollected = 0;
    /// The destination trigger volume, inactive until the finish sequence opens it.
    Ref<GameObject> gameEndTrigger;
    /// The checkpoints in the order they must be passed; all inactive in the scene.
    std::vector<Ref<GameObject>> checkPoints;
    /// The checkpoint to pass next, which is also how many have been passed.
    int nextCheckPoint = 0;
    Ref<GameObject> pausePanel;
    Ref<GameObject> levelcompletePanel;
    Ref<GameObject> levelFailPanel;
    /// The new-mode announcement shown at the start of the first intro.
    Ref<GameObject> newModeArivalScreen;
    /// The loading screen every exit goes through.
    Ref<Ui::LoadingScript> loadingPanel;
    /// The start-countdown screen and its number.
    Ref<GameObject> screen321;
    Ref<Text> text321;
    Ref<GameObject> winLossScreen;
    Ref<Text> winLossText;

    /// The running stunt controller (set in Awake).
    static inline Ref<StuntModeManager> instance;

    /// The race clock runs.
    bool startTime = false;
    /// The race is over; the finish sequence waits for it.
    bool levelfinish = false;
    /// The race is lost: the AI car arrived first, or the clock ran out.
    bool aiWon = false;
    /// Seconds left on the clock.
    float t = 300.0f;
    /// Coin time bonuses are granted only while timeGiven is below this.
    float maxTime = 500.0f;
    /// Race time granted so far: the start time plus 5 s per granted coin bonus.
    float timeGiven = 300.0f;

    static constexpr int kWinPrize = 1000;
    static constexpr int kLossPrize = 500;
    static constexpr int kCoinValue = 10;
    static constexpr float kCoinTimeBonus = 5.0f;

    /// The player passed the active checkpoint.
    void CheckPointCollected();
    /// The player picked up this coin: pays, adds time while allowed, brings it back after 5 s.
    void CoinCollected(Ref<GameObject> coinObj);
    /// A car reached the destination; only the AI car's arrival (true) counts.
    void ReachedDestination(bool isAi);
    /// Where the player heads next: the active checkpoint, then the destination; nothing when
    /// the one due is not set.
    std::optional<glm::vec3> NextTargetPosition() const;
    /// Puts the driven car on a starting place drawn at random.
    void RespawnCurrentCar();

    void Pause();
    void Resume();
    void Restart();
    void Next();
    void Menu();
    /// Offers the prize again for a rewarded ad.
    void Reward2xPressed();
    /// Starts the doubled-reward flow through a rewarded ad of its own, when one is available.
    void WatchADTODoubleReward();
    /// The rewarded ad's action: pays the prize a second time and locks the button.
    void GrantDoubledReward();

    /// The clock's label for `time` seconds: minutes and seconds, "05:00".
    static std::string FormatClock(float time);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ResetScene();
    void DisableAllIntroCams();
    Sequence StartIntro();
    void EnableSelectedCar();
    Sequence StartStuntRace();
    void SetTimerText(float time);
    void SetCheckPointText();
    Sequence ReenableCoin(Ref<GameObject> c_Obj);
    void SendEvent(std::string msg);
    void SendProgression(int status);
    Sequence StartLevelFinish();
    void BigBannerShow(bool v);
    void LoadSceneNamed(const char* scene);

    // The clock's label is formatted again only when its whole second changes.
    std::string clockLabel_;
    long long clockSecond_ = -1;
};

} // namespace Varek
