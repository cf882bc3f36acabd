/*
 * Runs one stunt race from intro to result. Enabling it resets the scene and starts two coroutines
 * side by side: StartIntro leads through EnableSelectedCar to the countdown that starts the clock,
 * while StartLevelFinish waits for the end. They meet in shared flags: startTime lets Update count
 * t down, and levelfinish, set by the last checkpoint, the AI's arrival or the clock running out,
 * releases the result. aiWon turns that result into a loss. Restart, Next and Menu leave the race
 * by loading a scene.
 */
#include "game/race/StuntModeManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GAScript.h"
#include "game/race/RaceScreens.h"
#include "game/shell/CashSystem.h"
#include "game/shell/LoadingScript.h"
#include "game/shell/SharedPref.h"
#include "game/shell/SoundHandler.h"
#include "sdk/vehicle/AICarController.h"
#include "sdk/vehicle/CarController.h"
#include "sdk/vehicle/ChaseCamera.h"

#include <cmath>
#include <fmt/format.h>

namespace Varek {

using RaceScreens::SetShown;

namespace {

// Both statics belong to the class, so destroying a manager leaves selectedCar as it was; this
// callback puts it back to car 0.
StaticState::Registration resetStatics{[] {
    StuntModeManager::selectedCar = 0;
    StuntModeManager::instance.Reset();
}};

constexpr const char* kLevelId = "StuntMode";
constexpr double kIntroScreenSeconds = 5.0;
constexpr double kIntroCameraSeconds = 1.0;
constexpr double kIntroShotPauseSeconds = 2.0;
constexpr double kNoIntroSeconds = 0.1;
constexpr double kDestinationClosedSeconds = 50.0;
constexpr double kResultScreenSeconds = 2.0;
constexpr double kInterstitialSeconds = 2.0;
constexpr double kCoinReturnSeconds = 5.0;

// An unset label is skipped, so callers need no check of their own.
void SetLabel(const Ref<Text>& label, std::string text) {
    if (Text* target = label.Get()) {
        target->SetText(std::move(text));
    }
}

std::string PrizeLine(int amount) {
    return "Earned Coins: " + std::to_string(amount);
}

} // namespace

namespace {

// The clock's whole seconds: all its label shows.
long long ClockSecond(float time) {
    // Rounds to whole milliseconds before cutting down to seconds: 59.9996 becomes 60000 ms and so
    // 60, while 59.9 stays 59. Negative times give 0.
    return std::max(0LL, std::llround(static_cast<double>(time) * 1000.0)) / 1000;
}

} // namespace

// Minutes wrap at 60: 75.5 gives "01:15" and 3600 gives "00:00".
std::string StuntModeManager::FormatClock(float time) {
    const long long second = ClockSecond(time);
    return fmt::format("{:02}:{:02}", (second / 60) % 60, second % 60);
}

void StuntModeManager::Awake() {
    instance = this;
}

void StuntModeManager::OnDestroy() {
    // Another manager's Awake may have taken over the static by now; that newer one must not be
    // cleared.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void StuntModeManager::OnEnable() {
    // Comes first, because the intro relies on the cameras and screens being hidden and on the
    // clock and checkpoint count being reset.
    ResetScene();
    if (SoundHandler* sound = SoundHandler::instSound.Get()) {
        sound->PlayStuntSound();
    }
    StartCoroutine(StartIntro());
    if (Button* button = reward2xBtn.Get()) {
        const Ref<StuntModeManager> self(this);
        // The listener holds a Ref and tests it, so a press that finds no manager does nothing.
        button->onClick.AddListener([self] {
            if (self) {
                self->Reward2xPressed();
            }
        });
    }
    StartCoroutine(StartLevelFinish());
}

void StuntModeManager::Update() {
    // startTime is the clock's switch: StartStuntRace sets it after the countdown, and each way of
    // ending the race clears it.
    if (!startTime) {
        return;
    }
    t -= Time::deltaTime();
    SetTimerText(t);
    // Running out of time counts as a loss, so aiWon is set even though the AI has not arrived.
    // Clearing startTime keeps this block from running again on the next frame.
    if (t <= 0.0f) {
        startTime = false;
        levelfinish = true;
        aiWon = true;
        SetTimerText(0.0f);
        t = 0.0f;
        SendProgression(3);
    }
}

// The clock is refilled before its label is written. The objects hidden here are shown again in
// their turn by StartIntro and EnableSelectedCar.
void StuntModeManager::ResetScene() {
    t = timeGiven;
    SetTimerText(t);
    nextCheckPoint = 0;
    SetCheckPointText();
    SetShown(newModeArivalScreen, false);
    SetShown(carCamera, false);
    SetShown(drivingControlsCanvas, false);
    SetShown(introCamBrain, false);
    DisableAllIntroCams();
}

// Switches the cameras off but their parent shots on, so StartIntro can bring up a camera by
// activating just that child.
void StuntModeManager::DisableAllIntroCams() {
    for (const Ref<GameObject>& shot : introCamSequences) {
        if (GameObject* object = shot.Get()) {
            for (const auto& camera : object->children()) {
                camera->SetActive(false);
            }
            object->SetActive(true);
        }
    }
}

Sequence StuntModeManager::StartIntro() {
    // The flag is written only after the last shot, so an intro broken off midway does not count
    // as seen. Both paths end in EnableSelectedCar, which starts the race.
    if (SharedPref::IsFlagSet(SharedPref::StuntIntroDisplayed)) {
        co_await Seconds{kNoIntroSeconds};
        EnableSelectedCar();
        co_return;
    }
    SendEvent("StuntMode_IntroStarted");
    SetShown(newModeArivalScreen, true);
    co_await Seconds{kIntroScreenSeconds};
    SetShown(newModeArivalScreen, false);
    SetShown(introCamBrain, true);
    // A shot with three cameras takes 3 x 1 s plus the 2 s pause, 5 s in all. An unset shot is
    // skipped without a pause. Cameras already on stay on until the whole shot is hidden.
    for (std::size_t s = 0; s < introCamSequences.size(); ++s) {
        GameObject* shot = introCamSequences[s].Get();
        if (shot == nullptr) {
            continue;
        }
        // Children are looked up by index each time, as the shot may change while we wait.
        for (std::size_t c = 0; c < shot->children().size(); ++c) {
            shot->children()[c]->SetActive(true);
            co_await Seconds{kIntroCameraSeconds};
            // Read again after the wait: if the shot is gone, the loop over its cameras ends
            // before the next child is touched.
            shot = introCamSequences[s].Get();
            if (shot == nullptr) {
                break;
            }
        }
        if (shot != nullptr) {
            shot->SetActive(false);
        }
        co_await Seconds{kIntroShotPauseSeconds};
    }
    SetShown(introCamBrain, false);
    SharedPref::SetFlag(SharedPref::StuntIntroDisplayed);
    SendEvent("StuntMode_IntroCompleted");
    EnableSelectedCar();
}

// Shows the chosen car, ties the camera to it, places it at a spawn point, opens the course and
// starts the countdown. With no cars it returns before any of that.
void StuntModeManager::EnableSelectedCar() {
    if (carsToUse.empty()) {
        Log::Error("StuntMode", "carsToUse is empty; there is no car to race with");
        return;
    }
    int chosen = selectedCar;
    // An index outside the list falls back to car 0: with three cars, both -1 and 3 do.
    if (chosen < 0 || chosen >= static_cast<int>(carsToUse.size())) {
        Log::Error("StuntMode", "selectedCar " + std::to_string(chosen) + " names no car of the " +
                                    std::to_string(carsToUse.size()) + " in carsToUse; racing with car 0");
        chosen = 0;
    }
    for (std::size_t i = 0; i < carsToUse.size(); ++i) {
        SetShown(carsToUse[i], static_cast<int>(i) == chosen);
    }
    currentSelectedCar = carsToUse[static_cast<std::size_t>(chosen)];
    currentCarController = currentSelectedCar ? currentSelectedCar->GetComponent<CarController>() : nullptr;
    if (!currentCarController) {
        Log::Error("StuntMode", "car " + std::to_string(chosen) + " of carsToUse has no CarController");
    }
    SetShown(carCamera, true);
    SetShown(drivingControlsCanvas, true);
    if (GameObject* camera = carCamera.Get()) {
        if (ChaseCamera* chase = camera->GetComponent<ChaseCamera>(); chase && currentCarController) {
            chase->target = &currentCarController->transform();
        }
    }
    // The car is moved before the camera snaps; the other way round the camera would jump to where
    // the car stood before.
    RespawnCurrentCar();
    if (ChaseCamera* chase = carCamera ? carCamera->GetComponent<ChaseCamera>() : nullptr;
        chase && chase->target) {
        chase->SnapToTarget();
    }
    // ResetScene has set nextCheckPoint to 0, so this opens the first checkpoint; an empty course
    // ends in the error.
    if (nextCheckPoint >= 0 && nextCheckPoint < static_cast<int>(checkPoints.size())) {
        SetShown(checkPoints[static_cast<std::size_t>(nextCheckPoint)], true);
    } else {
        Log::Error("StuntMode", "checkPoints holds no checkpoint " + std::to_string(nextCheckPoint));
    }
    StartCoroutine(StartStuntRace());
}

// Gives the active checkpoint's position, and the destination's only once nextCheckPoint is past
// the list. An unset checkpoint gives no target; it does not fall through to the destination.
std::optional<glm::vec3> StuntModeManager::NextTargetPosition() const {
    if (nextCheckPoint >= 0 && nextCheckPoint < static_cast<int>(checkPoints.size())) {
        if (const GameObject* checkpoint = checkPoints[static_cast<std::size_t>(nextCheckPoint)].Get()) {
            return checkpoint->transform().position();
        }
        return std::nullopt;
    }
    if (const GameObject* destination = gameEndTrigger.Get()) {
        return destination->transform().position();
    }
    return std::nullopt;
}

// Picks one spawn point at random. If the car, the list or the picked entry is missing, the car
// keeps its place and only an error is logged.
void StuntModeManager::RespawnCurrentCar() {
    GameObject* car = currentSelectedCar.Get();
    if (car == nullptr || carsSpawnPoints.empty()) {
        Log::Error("StuntMode", "no driven car or no carsSpawnPoints; the car stays where it is");
        return;
    }
    const int index = Random::Range(0, static_cast<int>(carsSpawnPoints.size()));
    const GameObject* spawn = carsSpawnPoints[static_cast<std::size_t>(index)].Get();
    if (spawn == nullptr) {
        Log::Error("StuntMode", "carsSpawnPoints[" + std::to_string(index) + "] is not set");
        return;
    }
    car->transform().SetPosition(spawn->transform().position());
    car->transform().SetRotation(spawn->transform().rotation());
    if (Rigidbody* body = car->GetComponent<Rigidbody>()) {
        // Clears the motion together with the move; otherwise the car would leave the spawn point
        // at its old speed.
        body->velocity = glm::vec3(0.0f);
        body->angularVelocity = 0.0f;
    }
}

// The countdown screen stays up for 4 s: one before the first number, then one each for 3, 2 and
// 1. The clock and the AI car are released in the same step, so the AI gains no time on the clock.
Sequence StuntModeManager::StartStuntRace() {
    SetShown(screen321, true);
    co_await Seconds{1};
    for (int number = 3; number >= 1; --number) {
        SetLabel(text321, std::to_string(number));
        co_await Seconds{1};
    }
    SetShown(screen321, false);
    startTime = true;
    if (AICarController* ai = aiCar.Get()) {
        ai->SetEnabled(true);
    }
}

void StuntModeManager::SetTimerText(float time) {
    // Called every frame: the label changes once a second, and a short text needs no allocation.
    if (const long long second = ClockSecond(time); second != clockSecond_) {
        clockLabel_ = FormatClock(time);
        clockSecond_ = second;
    }
    // Compares with the label's own text too, so a label set later or changed elsewhere is
    // corrected even within the same second.
    if (Text* clock = timerTxt.Get(); clock != nullptr && clock->text() != clockLabel_) {
        clock->SetText(clockLabel_);
    }
}

void StuntModeManager::SetCheckPointText() {
    SetLabel(checkPointsTxt, std::to_string(nextCheckPoint) + "/" + std::to_string(checkPoints.size()));
}

// Takes the checkpoint at nextCheckPoint as the one passed, since the caller does not say which it
// was. This relies on only the current checkpoint being active.
void StuntModeManager::CheckPointCollected() {
    const int count = static_cast<int>(checkPoints.size());
    if (nextCheckPoint >= count) {
        Log::Warning("StuntMode", "a checkpoint was passed after the last one; ignored");
        return;
    }
    SetShown(checkPoints[static_cast<std::size_t>(nextCheckPoint)], false);
    ++nextCheckPoint;
    SetCheckPointText();
    if (nextCheckPoint < count) {
        SetShown(checkPoints[static_cast<std::size_t>(nextCheckPoint)], true);
        return;
    }
    // The last checkpoint ends the race, not the destination: with five, the fifth call moves
    // nextCheckPoint from 4 to 5 and gets here. aiWon is not touched, so if it is still false the
    // result is a win.
    startTime = false;
    levelfinish = true;
    SendProgression(2);
}

void StuntModeManager::CoinCollected(Ref<GameObject> coinObj) {
    // Hidden before anything is paid, so StuntCoin's active check turns away the car's next
    // collider.
    SetShown(coinObj, false);
    Utils::CashSystem::AddCash(kCoinValue);
    coinsCollected += kCoinValue;
    // Once timeGiven has reached maxTime, coins still pay but add no more time.
    if (timeGiven < maxTime) {
        timeGiven += kCoinTimeBonus;
        t += kCoinTimeBonus;
    }
    // Each coin waits in its own coroutine, so several can be on their way back at once.
    StartCoroutine(ReenableCoin(std::move(coinObj)));
}

Sequence StuntModeManager::ReenableCoin(Ref<GameObject> c_Obj) {
    co_await Seconds{kCoinReturnSeconds};
    SetShown(c_Obj, true);
}

// A player's arrival changes nothing, because the win is settled in CheckPointCollected. The AI's
// arrival ends the race as a loss.
void StuntModeManager::ReachedDestination(bool isAi) {
    if (!isAi) {
        return;
    }
    aiWon = true;
    startTime = false;
    levelfinish = true;
    SendProgression(3);
}

void StuntModeManager::SendEvent(std::string msg) {
    if (GAScript::HasInstance()) {
        GAScript::Instance().SendEvent(std::move(msg), 0.0f);
    }
}

// The callers here send 1 when the level starts, 2 when the last checkpoint is collected and 3 on
// a loss.
void StuntModeManager::SendProgression(int status) {
    if (GAScript::HasInstance()) {
        GAScript::Instance().LevelProgression(kLevelId, status);
    }
}

Sequence StuntModeManager::StartLevelFinish() {
    SendProgression(1);
    // Counted from enabling, so the intro and countdown use up part of it. A race that ends sooner
    // still waits here for its result.
    co_await Seconds{kDestinationClosedSeconds};
    SetShown(gameEndTrigger, true);
    if (!levelfinish) {
        const auto finished = [this] { return levelfinish; };
        co_await Until{finished};
    }
    // The result is decided here: an AI arrival during the next 4 s still reports its loss to
    // analytics, but the panel keeps to the result already shown and paid.
    const bool lost = aiWon;
    const int prize = lost ? kLossPrize : kWinPrize;
    // Replaces the running total of coins, whose cash was paid at pickup. From here on
    // coinsCollected is the prize, the amount GrantDoubledReward pays a second time.
    coinsCollected = prize;
    Utils::CashSystem::AddCash(prize);
    SetLabel(winLossText, lost ? "You Loss!" : "You Won!");
    SetShown(winLossScreen, true);
    co_await Seconds{kResultScreenSeconds};
    Utils::AdsManager::Instance().ShowInterstitialAd();
    co_await Seconds{kInterstitialSeconds};
    SetLabel(earnedCoinsAmountTxt, PrizeLine(coinsCollected));
    SetShown(lost ? levelFailPanel : levelcompletePanel, true);
    BigBannerShow(true);
}

void StuntModeManager::Reward2xPressed() {
    SendEvent("StuntMode_Reward2xPressed");
    const Ref<StuntModeManager> self(this);
    // Doubling is left to the callback, so the press alone pays nothing. The Ref is tested because
    // the manager may be gone by the time the callback runs.
    Utils::AdsManager::Instance().ShowRewardedAd([self] {
        if (self) {
            self->GrantDoubledReward();
        }
    });
}

void StuntModeManager::GrantDoubledReward() {
    Button* button = reward2xBtn.Get();
    if (button != nullptr && !button->interactable) {
        return; // already doubled in this race
    }
    if (button != nullptr) {
        button->interactable = false;
    }
    // Pays only the second half, as StartLevelFinish has paid the first, while the label shows
    // both: with coinsCollected at 100 this adds 100 and shows 200.
    Utils::CashSystem::AddCash(coinsCollected);
    SetLabel(earnedCoinsAmountTxt, PrizeLine(2 * coinsCollected));
}

void StuntModeManager::WatchADTODoubleReward() {
    Utils::AdsManager& ads = Utils::AdsManager::Instance();
    if (!ads.RewardedAdAvailable()) {
        return;
    }
    const Ref<StuntModeManager> self(this);
    ads.ShowRewardedAd([self] {
        if (self) {
            self->Reward2xPressed();
        }
    });
}

void StuntModeManager::BigBannerShow(bool v) {
    RaceScreens::ShowBigBanner(v);
}

// The loading panel does the actual loading and takes the scene's name from sceneToLoad, so that
// is set before LoadScene is called. Without a panel the race stays in its scene.
void StuntModeManager::LoadSceneNamed(const char* scene) {
    Ui::LoadingScript* loading = loadingPanel.Get();
    if (loading == nullptr) {
        Log::Error("StuntMode", std::string("loadingPanel is not set; cannot load ") + scene);
        return;
    }
    loading->sceneToLoad = scene;
    loading->LoadScene();
}

void StuntModeManager::Pause() {
    AudioListener::SetVolume(0.0f);
    SetShown(pausePanel, true);
    Utils::AdsManager::Instance().ShowInterstitialAd();
    SendEvent("StuntMode_Paused");
    BigBannerShow(true);
}

// Undoes Pause's mute, panel and big banner. The time scale goes to 1 whatever it was, so a ramp's
// slow motion does not carry on after a pause.
void StuntModeManager::Resume() {
    AudioListener::SetVolume(1.0f);
    Time::SetTimeScale(1.0f);
    SetShown(pausePanel, false);
    BigBannerShow(false);
    Utils::AdsManager::Instance().ShowHidenBanner();
    SendEvent("StuntMode_Resumed");
}

// Time scale and volume are global rather than part of the scene, so they are put back before
// leaving; otherwise the next scene could start slowed or muted.
void StuntModeManager::Restart() {
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(1.0f);
    BigBannerShow(false);
    Utils::AdsManager::Instance().ShowInterstitialAd();
    LoadSceneNamed("GamePlay");
    SendEvent("StuntMode_Restarted");
}

// Loads the same scene as Restart; only the analytics event tells the two apart.
void StuntModeManager::Next() {
    AudioListener::SetVolume(1.0f);
    Time::SetTimeScale(1.0f);
    BigBannerShow(false);
    Utils::AdsManager::Instance().ShowInterstitialAd();
    LoadSceneNamed("GamePlay");
    SendEvent("StuntMode_NextBtnPressed");
}

// Resets the same global state as Restart, but leaves for the main menu scene.
void StuntModeManager::Menu() {
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(1.0f);
    BigBannerShow(false);
    Utils::AdsManager::Instance().ShowInterstitialAd();
    LoadSceneNamed("MainMenu");
    SendEvent("StuntMode_ReturnToMainMenu");
}

// State the race works out itself, such as t, nextCheckPoint and aiWon, is registered as ReadOnly;
// the scene links it depends on are Fields.
void StuntModeManager::Reflect(TypeRegistry& registry) {
    using S = StuntModeManager;
    registry.Add<S>("StuntModeManager")
        .Static("selectedCar", &S::selectedCar)
        .Static("instance", &S::instance)
        .ReadOnly("currentSelectedCar", &S::currentSelectedCar)
        .ReadOnly("currentCarController", &S::currentCarController)
        .Field("aiCar", &S::aiCar)
        .Field("drivingControlsCanvas", &S::drivingControlsCanvas)
        .Field("carCamera", &S::carCamera)
        .Field("introCamBrain", &S::introCamBrain)
        .Field("introCamSequences", &S::introCamSequences)
        .Field("carsToUse", &S::carsToUse)
        .Field("carsSpawnPoints", &S::carsSpawnPoints)
        .Field("timerTxt", &S::timerTxt)
        .Field("checkPointsTxt", &S::checkPointsTxt)
        .Field("earnedCoinsAmountTxt", &S::earnedCoinsAmountTxt)
        .Field("reward2xBtn", &S::reward2xBtn)
        .ReadOnly("coinsCollected", &S::coinsCollected)
        .Field("gameEndTrigger", &S::gameEndTrigger)
        .Field("checkPoints", &S::checkPoints)
        .ReadOnly("nextCheckPoint", &S::nextCheckPoint)
        .Field("pausePanel", &S::pausePanel)
        .Field("levelcompletePanel", &S::levelcompletePanel)
        .Field("levelFailPanel", &S::levelFailPanel)
        .Field("newModeArivalScreen", &S::newModeArivalScreen)
        .Field("loadingPanel", &S::loadingPanel)
        .Field("screen321", &S::screen321)
        .Field("text321", &S::text321)
        .Field("winLossScreen", &S::winLossScreen)
        .Field("winLossText", &S::winLossText)
        .ReadOnly("startTime", &S::startTime)
        .ReadOnly("levelfinish", &S::levelfinish)
        .ReadOnly("aiWon", &S::aiWon)
        .ReadOnly("t", &S::t)
        .ReadOnly("maxTime", &S::maxTime)
        .ReadOnly("timeGiven", &S::timeGiven)
        .Operation("CheckPointCollected", &S::CheckPointCollected)
        .Operation("CoinCollected", &S::CoinCollected)
        .Operation("ReachedDestination", &S::ReachedDestination)
        .Operation("RespawnCurrentCar", &S::RespawnCurrentCar)
        .Operation("Pause", &S::Pause)
        .Operation("Resume", &S::Resume)
        .Operation("Restart", &S::Restart)
        .Operation("Next", &S::Next)
        .Operation("Menu", &S::Menu)
        .Operation("Reward2xPressed", &S::Reward2xPressed)
        .Operation("WatchADTODoubleReward", &S::WatchADTODoubleReward);
}

} // namespace Varek
