/*
 * Switches the menu's panels and turns a mode button press into either the garage or the gameplay
 * scene. Start settles whether the stunt mode is still locked and leaves the answer in runTimer
 * and unlockTime. Update counts down from there, while PlayButtonPressed and ModeSelectBtnPress
 * read runTimer to decide what to show or open. The unlock deadline is kept in the preference
 * store, so the wait goes on between launches.
 */
#include "game/shell/MainMenu.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformService.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GAScript.h"
#include "game/garage/CarSelectionManager.h"
#include "game/shell/GameModes.h"
#include "game/shell/LoadingScript.h"
#include "game/shell/ModeManager.h"
#include "game/shell/PlayerPrefsManager.h"
#include "game/shell/SharedPref.h"
#include "game/shell/SoundHandler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace Varek {

namespace {

constexpr double kUnlockDelaySeconds = 10 * 60;
// Stands for "no deadline stored yet": GetString returns it when the key is missing, so it must
// never equal a formatted date.
constexpr const char* kNotStarted = "xyz";

// Every screen of the menu expects the one music player; a scene without it is a design error.
SoundHandler* Music() {
    SoundHandler* handler = SoundHandler::instSound.Get();
    if (handler == nullptr) {
        Log::Error("Shell", "no SoundHandler exists; put one in the start-up or main menu scene");
    }
    return handler;
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

bool Visible(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

void SendDesignEvent(const char* name) {
    GAScript::Instance().SendEvent(name, 0);
}

} // namespace

// Rounds down to whole seconds: 605.7 gives 10 minutes and 5 seconds, so "10:05", and 59.9 gives
// "00:59".
std::string MainMenu::FormatSecondsToTime(float totalSeconds) {
    // 64 bits: a deadline thousands of years away is more minutes than an int holds. The clamp only
    // keeps the conversion defined; no date the store can hold comes near it.
    constexpr float kMostMinutes = 9.2e18f;
    const long long minutes =
        static_cast<long long>(std::clamp(std::floor(totalSeconds / 60.0f), -kMostMinutes, kMostMinutes));
    const int seconds = static_cast<int>(std::floor(std::fmod(totalSeconds, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof(text), "%02lld:%02d", minutes, seconds);
    return text;
}

void MainMenu::Awake() {
    Time::SetTimeScale(1);
    if (Button* play = playButton.Get()) {
        play->onClick.AddListener(*this, &MainMenu::PlayButtonPressed);
    }
}

void MainMenu::OnEnable() {
    Show(mainMenu, true);
}

void MainMenu::Start() {
    SoundStartCheck();
    if (SoundHandler* music = Music()) {
        music->MainMenuSoundPlay();
    }
    // The flag is set when the notice opens, not when it is closed, so it counts as shown even if
    // the player never closes it.
    if (!SharedPref::IsFlagSet(SharedPref::PrivacyShown)) {
        Show(privacyPolicyPopup, true);
        SharedPref::SetFlag(SharedPref::PrivacyShown);
    }
    InitModeUnlocking();
    Utils::AdsManager::Instance().ShowHidenBanner();
}

// Works out the seconds left as deadline minus now. Without a stored deadline it writes one ten
// minutes ahead; otherwise it uses the stored one. A deadline at second 1000600 read at 1000000
// leaves 600 and starts the countdown; read at 1000700 it leaves -100 and the mode unlocks at
// once.
void MainMenu::InitModeUnlocking() {
    if (!SharedPref::IsFlagSet(SharedPref::StuntModeUnlocked)) {
        Device& device = PlatformService::Get().device();
        const std::string stored = PlayerPrefs::GetString(SharedPref::ModeUnlockTime, kNotStarted);
        const double now = device.UtcNowSeconds();
        double unlockAt = 0;
        if (stored == kNotStarted) {
            const auto deadline =
                device.UtcNow() + std::chrono::seconds(static_cast<long long>(kUnlockDelaySeconds));
            PlayerPrefs::SetString(SharedPref::ModeUnlockTime, device.FormatGeneralDateTime(deadline));
            // The stored text keeps whole seconds; the countdown starts from the exact instant.
            unlockAt = now + kUnlockDelaySeconds;
        } else if (auto parsed = device.TryParseDateTime(stored)) {
            unlockAt = static_cast<double>(parsed->time_since_epoch().count());
        } else {
            unlockAt = -1e300; // text that doesn't parse: the earliest moment, so the unlock is due
        }
        unlockTime = unlockAt - now;
        if (unlockTime > 0) {
            Show(stuntModeTag, true);
            runTimer = true;
            return;
        }
        // Once the flag is set, later starts skip the whole deadline block, so the unlock event is
        // sent either here or in Update, not again at each launch.
        SharedPref::SetFlag(SharedPref::StuntModeUnlocked);
        SendDesignEvent("NewModeUnlocked");
    }
    Show(stuntModeTag, true);
    runTimer = false;
    if (Text* tag = stuntModeTagTxt.Get()) {
        tag->SetText("New");
    }
}

void MainMenu::Update() {
    if (!runTimer) {
        return;
    }
    // Counts by frame time; the device clock and the stored deadline are compared again only at
    // the next Start.
    unlockTime -= Time::deltaTime();
    if (Text* tag = stuntModeTagTxt.Get()) {
        tag->SetText("Unlock In\n" + FormatSecondsToTime(static_cast<float>(unlockTime)));
    }
    if (unlockTime <= 0) {
        // Cleared before the PlayButtonPressed call below, which shows the arrival screen only
        // when no countdown runs.
        runTimer = false;
        // Replaces the countdown text written earlier in this same frame.
        if (Text* tag = stuntModeTagTxt.Get()) {
            tag->SetText("New");
        }
        SharedPref::SetFlag(SharedPref::StuntModeUnlocked);
        SendDesignEvent("NewModeUnlocked");
        // A player already on the mode selection gets the arrival screen at once; otherwise the
        // next press of the play button brings it up.
        if (Visible(modeSelection)) {
            PlayButtonPressed();
        }
    }
}

void MainMenu::PlayButtonPressed() {
    if (!runTimer && !SharedPref::IsFlagSet(SharedPref::NewModeArivedDisplayed)) {
        Show(newModeArivedScreen, true);
        // The method is passed by name, so this string has to follow if CloseModeArivalView is
        // renamed.
        Invoke("CloseModeArivalView", 3);
        SharedPref::SetFlag(SharedPref::NewModeArivedDisplayed);
        SendDesignEvent("NewModeArivedUiViewed");
    }
    Show(modeSelection, true);
    Show(mainMenu, false);
}

void MainMenu::ModeSelectBtnPress(int modeId) {
    // Stored before anything opens, because ModeManager reads it when the gameplay scene wakes. A
    // stunt press during the countdown, or an id that matches no case, is stored as well but opens
    // nothing.
    ModeManager::currentmode = static_cast<GameModes>(modeId);
    switch (static_cast<GameModes>(modeId)) {
    case GameModes::NewRace:
    case GameModes::DriftRace:
        OpenGarage();
        break;
    case GameModes::StuntDrift:
        if (runTimer) {
            break;
        }
        // While the intro flag is unset the stunt mode skips the garage and goes straight to
        // gameplay. This class only reads the flag.
        if (!SharedPref::IsFlagSet(SharedPref::StuntIntroDisplayed)) {
            LoadGamePlay();
        } else {
            OpenGarage();
        }
        break;
    case GameModes::DesertVillage:
        LoadGamePlay();
        break;
    default:
        break;
    }
}

// Hides both menu panels before showing the garage; OpenCarSelection shows the same view but
// leaves the panels as they are.
void MainMenu::OpenGarage() {
    Show(mainMenu, false);
    Show(modeSelection, false);
    if (CarSelectionManager* garage = carSelection.Get()) {
        garage->SetCarSelectionView(true);
    }
}

void MainMenu::OpenCarSelection() {
    if (CarSelectionManager* garage = carSelection.Get()) {
        garage->SetCarSelectionView(true);
    }
}

void MainMenu::LoadGamePlay() {
    Utils::AdsManager::Instance().ShowInterstitialAd();
    if (Ui::LoadingScript* screen = loading.Get()) {
        // Each mode loads this same scene; ModeManager then picks the root from currentmode.
        screen->sceneToLoad = "Gameplay";
        screen->LoadScene();
    }
}

void MainMenu::EnableMainMenu() {
    Show(mainMenu, true);
    if (SoundHandler* music = Music()) {
        music->MainMenuSoundPlay();
    }
}

void MainMenu::ActiveComingSoonPanel() {
    StartCoroutine(ComingSoon());
}

// A coroutine, so the panel hides itself after the wait without blocking the menu, and the two
// events mark the start and end of that time.
Sequence MainMenu::ComingSoon() {
    SendDesignEvent("CommingSoonNewModeShown");
    Show(comingsoonPanel, true);
    co_await Seconds{3};
    Show(comingsoonPanel, false);
    SendDesignEvent("CommingSoonNewModeHide");
}

void MainMenu::AudioButtonFunction() {
    if (SoundHandler* music = Music()) {
        music->playStop();
    }
    // Runs after playStop because it picks the icon from the stored sound switch.
    SoundStartCheck();
}

// Matches the audio button's icon to the stored switch: 0 gives On, 1 gives Off, and another value
// leaves the icon alone. It reads instSound directly instead of calling Music(), so a missing
// handler logs no error here.
void MainMenu::SoundStartCheck() {
    Image* icon = AudioButton ? AudioButton->gameObject().GetComponent<Image>() : nullptr;
    SoundHandler* sound = SoundHandler::instSound.Get();
    if (icon == nullptr || sound == nullptr) {
        return;
    }
    const int stored = PlayerPrefsManager::SoundPref();
    if (stored == 0) {
        icon->sprite = sound->On;
    } else if (stored == 1) {
        icon->sprite = sound->Off;
    }
}

void MainMenu::MoreGames() {
    PlatformService::Get().device().OpenURL(SharedPref::MoreGames);
}

void MainMenu::SettingsBack() {
    Utils::AdsManager::Instance().ShowInterstitialAd();
}

void MainMenu::CloseModeArivalView() {
    Show(newModeArivedScreen, false);
}

void MainMenu::BackToMainPanel() {
    Show(modeSelection, false);
    Show(mainMenu, true);
}

void MainMenu::ClosePrivacyPopup() {
    Show(privacyPolicyPopup, false);
}

void MainMenu::Reflect(TypeRegistry& registry) {
    registry.Add<MainMenu>("MainMenu")
        .Field("mainMenu", &MainMenu::mainMenu)
        .Field("modeSelection", &MainMenu::modeSelection)
        .Field("privacyPolicyPopup", &MainMenu::privacyPolicyPopup)
        .Field("newModeArivedScreen", &MainMenu::newModeArivedScreen)
        .Field("stuntModeTag", &MainMenu::stuntModeTag)
        .Field("stuntModeTagTxt", &MainMenu::stuntModeTagTxt)
        .Field("comingsoonPanel", &MainMenu::comingsoonPanel)
        .Field("playButton", &MainMenu::playButton)
        .Field("AudioButton", &MainMenu::AudioButton)
        .Field("carSelection", &MainMenu::carSelection)
        .Field("loading", &MainMenu::loading)
        .Field("unlockTime", &MainMenu::unlockTime)
        .Field("runTimer", &MainMenu::runTimer)
        .Operation("PlayButtonPressed", &MainMenu::PlayButtonPressed)
        .Operation("ModeSelectBtnPress", &MainMenu::ModeSelectBtnPress)
        .Operation("ActiveComingSoonPanel", &MainMenu::ActiveComingSoonPanel)
        .Operation("AudioButtonFunction", &MainMenu::AudioButtonFunction)
        .Operation("MoreGames", &MainMenu::MoreGames)
        .Operation("OpenCarSelection", &MainMenu::OpenCarSelection)
        .Operation("SettingsBack", &MainMenu::SettingsBack)
        .Operation("CloseModeArivalView", &MainMenu::CloseModeArivalView)
        .Operation("BackToMainPanel", &MainMenu::BackToMainPanel)
        .Operation("ClosePrivacyPopup", &MainMenu::ClosePrivacyPopup)
        .Operation("LoadGamePlay", &MainMenu::LoadGamePlay)
        .Operation("EnableMainMenu", &MainMenu::EnableMainMenu);
}

} // namespace Varek
