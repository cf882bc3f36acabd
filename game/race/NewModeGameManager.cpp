/*
 * Runs one timed level from objective to result. Awake reads the stored level and car, Start
 * activates the level and shows its objective, and the car follows after a short delay.
 * HideObjective enables the controls and starts the clock; LevelStatus then launches one of two
 * coroutines, ending in the complete or the fail panel. Time scale and listener volume are global
 * and are changed by several of these steps, so both ways back to driving, GameResume and
 * OnRevive, set them to one again.
 */
#include "game/race/NewModeGameManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlatformService.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GAScript.h"
#include "game/race/LevelManager.h"
#include "game/race/RaceScreens.h"
#include "game/race/TimerScript.h"
#include "game/shell/CashSystem.h"
#include "game/shell/LoadingScript.h"
#include "game/shell/SoundHandler.h"
#include "sdk/vehicle/CarController.h"
#include "sdk/vehicle/ChaseCamera.h"

#include <glm/gtc/quaternion.hpp>

using Varek::RaceScreens::SetShown;

namespace {

// Registers a callback that empties the static reference, because Awake claims the instance only
// when it is empty.
StaticState::Registration resetStatics{[] { NewModeGameManager::instance.Reset(); }};

constexpr const char* kLevelId = "StuntMode";
constexpr const char* kSelectedLevel = "SelectedLevel";
constexpr const char* kTotalLevelsUnlocked = "TotalLevelsUnlocked";
constexpr const char* kSelectedCar = "SelectedCar";
constexpr double kSpawnDelaySeconds = 0.1;
constexpr double kCompleteWaitSeconds = 3.0;
constexpr double kCountStepSeconds = 0.1;
constexpr int kCountStep = 100;

Varek::Utils::AdsManager& Ads() {
    return Varek::Utils::AdsManager::Instance();
}

// An index read from the store that names no element falls back to the first, with one line.
int Checked(int index, std::size_t count, const char* what) {
    // Callers rule out an empty list first, as index 0 would name nothing there either. With 3
    // cars, a stored 2 is kept and a stored 5 becomes 0.
    if (index >= 0 && index < static_cast<int>(count)) {
        return index;
    }
    Log::Error("TimedLevels", std::string(what) + " " + std::to_string(index) + " names none of the " +
                                  std::to_string(count) + " in the scene; using 0");
    return 0;
}

} // namespace

void NewModeGameManager::Awake() {
    if (!instance) {
        instance = this;
    }
    selectedLevel = PlayerPrefs::GetInt(kSelectedLevel, 0);
    totalUnlockedLevel = PlayerPrefs::GetInt(kTotalLevelsUnlocked, 0);
    currentSelectedCar = PlayerPrefs::GetInt(kSelectedCar, 0);
    // Only the controller that holds the instance subscribes, so a second one in the scene does
    // not repeat the direction check.
    if (instance.Get() == this) {
        CarController::afterEveryUpdate.Add(*this, &NewModeGameManager::OnCarUpdated);
        subscribed_ = true;
    }
}

void NewModeGameManager::OnDestroy() {
    // The flag pairs this removal with the registration in Awake, and the instance is cleared only
    // by its holder, so a duplicate going away leaves the running controller in place.
    if (subscribed_) {
        CarController::afterEveryUpdate.Remove(*this, &NewModeGameManager::OnCarUpdated);
        subscribed_ = false;
    }
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void NewModeGameManager::Start() {
    if (SoundHandler* sound = SoundHandler::instSound.Get()) {
        sound->GamePlaySoundPlay();
    }
    // Leaving, failing or finishing a level sets the volume to zero, so each start has to raise it
    // again.
    AudioListener::SetVolume(1.0f);
    // Comes before ShowObjective and the delayed car spawn, which read the objective text and the
    // start point from the level chosen here.
    SpawnLevel(selectedLevel);
    ShowObjective();
    // The method is named by a string, so renaming it means changing this text as well.
    Invoke("SpawnSelectedCar", kSpawnDelaySeconds);
    SendProgression(1);
}

void NewModeGameManager::OnDisable() {
    // Next does not take down the large banner that the finish put up; that is left to this call.
    BigBannerShow(false);
    Ads().ShowHidenBanner();
}

void NewModeGameManager::SpawnLevel(int lvl) {
    if (levels.empty()) {
        Log::Error("TimedLevels", "levels is empty; there is no level to play");
        return;
    }
    GameObject* level = levels[static_cast<std::size_t>(Checked(lvl, levels.size(), "SelectedLevel"))].Get();
    if (level == nullptr) {
        Log::Error("TimedLevels", "levels[" + std::to_string(lvl) + "] is not set");
        return;
    }
    level->SetActive(true);
    // Stays empty when the level has no LevelManager. The methods that use it test for that, and
    // the mode goes on without objective text, start point or clock.
    currentLevelModel = level->GetComponent<LevelManager>();
    if (!currentLevelModel) {
        Log::Error("TimedLevels", "level " + level->Name() + " has no LevelManager");
    }
}

void NewModeGameManager::ShowObjective() {
    SetShown(objPanel, true);
    if (Text* label = objText.Get(); label != nullptr && currentLevelModel) {
        label->SetText(currentLevelModel->primaryObjective);
    }
}

void NewModeGameManager::SpawnSelectedCar() {
    if (cars.empty()) {
        Log::Error("TimedLevels", "cars is empty; there is no car to drive");
        return;
    }
    // Written back so that DrivenCar and CheckCarDirection index the same car that is activated
    // here.
    currentSelectedCar = Checked(currentSelectedCar, cars.size(), "SelectedCar");
    GameObject* car = cars[static_cast<std::size_t>(currentSelectedCar)].Get();
    if (car == nullptr) {
        return;
    }
    car->SetActive(true);
    const LevelManager* level = currentLevelModel.Get();
    if (const Transform* spawn = level != nullptr ? level->spawnPoint.Get() : nullptr) {
        car->transform().SetPosition(spawn->position());
        car->transform().SetRotation(spawn->rotation());
        if (Rigidbody* body = car->GetComponent<Rigidbody>()) {
            // Moving the car does not stop it; any speed left in the body would carry it off the
            // start.
            body->velocity = glm::vec3(0.0f);
            body->angularVelocity = 0.0f;
        }
    }
    if (ChaseCamera* chase = carCamera.Get()) {
        chase->target = &car->transform();
        // Comes after the car is placed, otherwise the camera would snap to where the car stood
        // before.
        chase->SnapToTarget();
    }
    // The keyboard drives whatever is on screen: the car waits on the line until the clock runs.
    if (CarController* controller = car->GetComponent<CarController>();
        controller != nullptr && objPanel && objPanel->activeSelf()) {
        // HideObjective enables it again. If the objective was dismissed before the spawn delay
        // ran out, the panel is already hidden and the controller is left as it is.
        controller->SetEnabled(false);
    }
}

GameObject* NewModeGameManager::DrivenCar() const {
    // The range test is needed because the stored index is only checked at the spawn. Until then
    // the chosen car is inactive, so the result is nullptr.
    if (currentSelectedCar < 0 || currentSelectedCar >= static_cast<int>(cars.size())) {
        return nullptr;
    }
    GameObject* car = cars[static_cast<std::size_t>(currentSelectedCar)].Get();
    return car != nullptr && car->activeInHierarchy() ? car : nullptr;
}

TimerScript* NewModeGameManager::Clock() const {
    const LevelManager* level = currentLevelModel.Get();
    return level != nullptr ? level->timerScript.Get() : nullptr;
}

bool NewModeGameManager::ClockRunning() const {
    const TimerScript* clock = Clock();
    // Each test rules out one phase: a missing or inactive clock, a stopped one, a finished level,
    // an objective still on screen. A pause is not tested, so the result can be true while the
    // time scale is zero.
    return clock != nullptr && clock->gameObject().activeInHierarchy() && !clock->stopTimer && !finished_ &&
           !(objPanel && objPanel->activeSelf());
}

void NewModeGameManager::HideObjective() {
    // SpawnSelectedCar and ClockRunning both read this panel to tell whether driving has begun.
    SetShown(objPanel, false);
    SetShown(gameplayPanel, true);
    if (GameObject* car = DrivenCar()) {
        if (CarController* controller = car->GetComponent<CarController>()) {
            controller->SetEnabled(true);
        }
    }
    if (LevelManager* level = currentLevelModel.Get()) {
        SetShown(level->currentWaypoints, true);
    }
    if (TimerScript* clock = Clock()) {
        clock->StartCoundownTimer();
    }
}

void NewModeGameManager::AddExtraTime() {
    TimerScript* clock = Clock();
    if (clock != nullptr) {
        // Set ahead of the branch, so it holds during the ad and during the no-connection notice
        // alike; OnRevive clears it.
        clock->stopSpinner = true;
    }
    if (PlatformService::Get().device().GetInternetReachability() != NetworkReachability::NotReachable) {
        // The reward can arrive after this controller is gone, so the callback captures a Ref and
        // tests it instead of capturing a bare pointer.
        const Ref<NewModeGameManager> self(this);
        Ads().ShowRewardedAd([self] {
            if (self) {
                self->OnRevive();
            }
        });
        return;
    }
    SetShown(revivePanel, false);
    SetShown(noReward, true);
}

void NewModeGameManager::OnRevive() {
    TimerScript* clock = Clock();
    if (clock == nullptr || !clock->gameObject().activeInHierarchy()) {
        Log::Warning("TimedLevels", "a revive arrived after the level ended; ignored");
        return;
    }
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(1.0f);
    clock->stopTimer = false;
    clock->stopSpinner = false;
    // Added to what is left, not set: a clock at 0 goes to 30. The flags and the spinner's counter
    // are reset along with it, so the next time-up starts from a full offer.
    clock->time += kReviveSeconds;
    clock->SetClockWhite();
    counter = kReviveCounter;
    if (Image* spinner = spinnerImage.Get()) {
        spinner->fillAmount = 1.0f;
    }
    SetShown(revivePanel, false);
    // Restarted last, once the flags, the time and the counter hold their new values.
    clock->StartCoundownTimer();
}

// Does not start the fail sequence itself; it sets the flag on the level's clock and closes both
// panels.
void NewModeGameManager::SetAdNotAvailableboolTrue() {
    if (TimerScript* clock = Clock()) {
        clock->adNotAvailabe = true;
    }
    SetShown(revivePanel, false);
    SetShown(noReward, false);
}

void NewModeGameManager::LevelStatus(bool temp) {
    if (temp) {
        // The finish line reports every entry; a car that rolls back over it must not be paid twice.
        if (finished_) {
            Log::Info("TimedLevels", "the level is already complete; a second finish is ignored");
            return;
        }
        StartCoroutine(LevelComplete());
    } else {
        LevelFail();
    }
}

void NewModeGameManager::LevelFail() {
    StartCoroutine(LevelFailSequence());
}

Sequence NewModeGameManager::LevelComplete() {
    // Set before the first wait, so a second entry during the three seconds before the panel is
    // already ignored.
    finished_ = true;
    SendProgression(2);
    SetShown(gameplayPanel, false);
    if (TimerScript* clock = Clock()) {
        // The inactive clock object is also what makes OnRevive turn down a reward that comes in
        // after the finish.
        clock->gameObject().SetActive(false);
    }
    co_await Seconds{kCompleteWaitSeconds};
    SetShown(completePanel, true);
    const int reward = currentLevelModel ? currentLevelModel->levelReward : 0;
    // The whole reward is credited in this one call. The count-up started below only writes to a
    // label, so leaving before it ends costs the player nothing.
    Varek::Utils::CashSystem::AddCash(reward);
    const int lastLevel = static_cast<int>(levels.size()) - 1;
    // Only finishing the newest unlocked level opens another, so replaying an earlier one changes
    // nothing. With 10 levels, finishing level 3 while 3 is the highest unlocked stores 4;
    // finishing level 9, the last, stores nothing.
    if (selectedLevel == totalUnlockedLevel && selectedLevel < lastLevel) {
        PlayerPrefs::SetInt(kTotalLevelsUnlocked, selectedLevel + 1);
        totalUnlockedLevel = PlayerPrefs::GetInt(kTotalLevelsUnlocked, 0);
    }
    StartCoroutine(DelayedTotalCoinAdder());
    AudioListener::SetVolume(0.0f);
    BigBannerShow(true);
    Ads().ShowInterstitialAd();
}

Sequence NewModeGameManager::DelayedTotalCoinAdder() {
    const int reward = currentLevelModel ? currentLevelModel->levelReward : 0;
    // Each step waits before it writes: a reward of 500 shows 0, 100 and so on up to 500, six
    // steps of 0.1 s.
    for (int shown = 0; shown <= reward; shown += kCountStep) {
        co_await Seconds{kCountStepSeconds};
        if (Text* label = earnedCoins.Get()) {
            label->SetText(std::to_string(shown));
        }
    }
}

Sequence NewModeGameManager::LevelFailSequence() {
    SendProgression(3);
    // The panel, the stopped time and the ad come a frame later, after whoever reported the
    // failure has finished its own work.
    co_await NextFrame{};
    SetShown(failPanel, true);
    Time::SetTimeScale(0.0f);
    AudioListener::SetVolume(0.0f);
    BigBannerShow(true);
    Ads().ShowInterstitialAd();
}

// GameResume reverses the time scale, the volume, the panel and the banner set here; anything
// added to one needs its counterpart in the other.
void NewModeGameManager::GamePause() {
    Time::SetTimeScale(0.0f);
    AudioListener::SetVolume(0.0f);
    SetShown(pausePanel, true);
    BigBannerShow(true);
    Ads().ShowInterstitialAd();
}

void NewModeGameManager::GameResume() {
    Time::SetTimeScale(1.0f);
    SetShown(pausePanel, false);
    AudioListener::SetVolume(1.0f);
    BigBannerShow(false);
    Ads().ShowHidenBanner();
}

void NewModeGameManager::LeaveFor(const char* scene) {
    // A level left from the pause or fail panel has a time scale of zero, which is global and
    // would otherwise still hold in the next scene.
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(0.0f);
    SetShown(loadingPanel, true);
    if (Varek::Ui::LoadingScript* screen = loading.Get()) {
        screen->LoadScene(scene);
    } else {
        Log::Error("TimedLevels", std::string("loading is not set; cannot load ") + scene);
    }
    BigBannerShow(false);
    Ads().ShowInterstitialAd();
}

void NewModeGameManager::GameRestart() {
    // Replays the same level, since the stored selection is untouched and Awake reads it again.
    LeaveFor("GamePlay");
}

void NewModeGameManager::Home() {
    LeaveFor("MainMenu");
}

void NewModeGameManager::Next() {
    // With 10 levels, finishing level 8 moves on to 9, while 9 has no successor and leads to the
    // menu.
    if (selectedLevel >= static_cast<int>(levels.size()) - 1) {
        Home();
        return;
    }
    // Stored before loading, because the new scene's controller takes its level from the store in
    // Awake.
    PlayerPrefs::SetInt(kSelectedLevel, selectedLevel + 1);
    if (Varek::Ui::LoadingScript* screen = loading.Get()) {
        screen->LoadScene("GamePlay");
    } else {
        Log::Error("TimedLevels", "loading is not set; cannot load GamePlay");
    }
}

// The updated car is ignored: the check looks up the selected car itself.
void NewModeGameManager::OnCarUpdated(CarController&) {
    CheckCarDirection();
}

void NewModeGameManager::CheckCarDirection() {
    if (currentSelectedCar < 0 || currentSelectedCar >= static_cast<int>(cars.size())) {
        return;
    }
    const GameObject* car = cars[static_cast<std::size_t>(currentSelectedCar)].Get();
    const LevelManager* level = currentLevelModel.Get();
    const Transform* way = level != nullptr ? level->directionPoint.Get() : nullptr;
    GameObject* warning = wrongWay.Get();
    if (car == nullptr || way == nullptr || warning == nullptr) {
        return;
    }
    // Brings the car's forward vector into the direction point's frame, where z is the cosine of
    // the angle between the two. At 60° off, z is 0.5 and the warning stays hidden; at 120° it is
    // -0.5 and the warning shows; exactly 90° gives 0, which does not count as wrong.
    const glm::vec3 local = glm::inverse(way->rotation()) * car->transform().forward();
    const bool wrong = local.z < 0.0f;
    // This runs after car updates, so the object is touched only when the answer changes.
    if (warning->activeSelf() != wrong) {
        warning->SetActive(wrong);
    }
}

void NewModeGameManager::BigBannerShow(bool v) {
    Varek::RaceScreens::ShowBigBanner(v);
}

// Start sends 1, completion 2 and failure 3. With no analytics instance nothing is sent.
void NewModeGameManager::SendProgression(int status) {
    if (GAScript::HasInstance()) {
        GAScript::Instance().LevelProgression(kLevelId, status);
    }
}

void NewModeGameManager::Reflect(TypeRegistry& registry) {
    using M = NewModeGameManager;
    // The read-only entries are values this class fills in while running; the plain fields are
    // references it expects to be set from outside.
    registry.Add<M>("NewModeGameManager")
        .Static("instance", &M::instance)
        .Field("objPanel", &M::objPanel)
        .Field("gameplayPanel", &M::gameplayPanel)
        .Field("pausePanel", &M::pausePanel)
        .Field("failPanel", &M::failPanel)
        .Field("revivePanel", &M::revivePanel)
        .Field("noReward", &M::noReward)
        .Field("completePanel", &M::completePanel)
        .Field("loadingPanel", &M::loadingPanel)
        .Field("loading", &M::loading)
        .Field("objText", &M::objText)
        .Field("earnedCoins", &M::earnedCoins)
        .Field("timerText", &M::timerText)
        .Field("counterText", &M::counterText)
        .Field("spinnerImage", &M::spinnerImage)
        .Field("wrongWay", &M::wrongWay)
        .Field("cars", &M::cars)
        .Field("levels", &M::levels)
        .Field("carCamera", &M::carCamera)
        .ReadOnly("counter", &M::counter)
        .ReadOnly("currentSelectedCar", &M::currentSelectedCar)
        .ReadOnly("selectedLevel", &M::selectedLevel)
        .ReadOnly("totalUnlockedLevel", &M::totalUnlockedLevel)
        .ReadOnly("currentLevelModel", &M::currentLevelModel)
        .Operation("HideObjective", &M::HideObjective)
        .Operation("AddExtraTime", &M::AddExtraTime)
        .Operation("OnRevive", &M::OnRevive)
        .Operation("SetAdNotAvailableboolTrue", &M::SetAdNotAvailableboolTrue)
        .Operation("GamePause", &M::GamePause)
        .Operation("GameResume", &M::GameResume)
        .Operation("GameRestart", &M::GameRestart)
        .Operation("Home", &M::Home)
        .Operation("Next", &M::Next)
        .Operation("LevelStatus", &M::LevelStatus)
        .Operation("CheckCarDirection", &M::CheckCarDirection)
        .Operation("SpawnSelectedCar", &M::SpawnSelectedCar);
}
