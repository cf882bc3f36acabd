/*
 * Runs a story level from its start to the win or fail panel and on to the next scene load. Start
 * has the ActivityManager set up the level; later GameOver or ActivityCompleted reports the
 * outcome back to it and opens a panel, and the panel buttons load a scene through the loading
 * screen. Which level a load plays depends on the index kept in PlayerPrefsManager, which
 * SetNextLevelId moves on after a win. Time scale and listener volume are global, so each
 * operation that stops or mutes them relies on a later one to set them back to 1. Most references
 * are checked before use, and a missing one drops just that step.
 */
#include "game/story/GameManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GAScript.h"
#include "game/cutscene/DialogueManager.h"
#include "game/cutscene/TimelineManager.h"
#include "game/race/RaceScreens.h"
#include "game/shell/LoadingScript.h"
#include "game/shell/ModeManager.h"
#include "game/shell/PlayerPrefsManager.h"
#include "game/shell/SoundHandler.h"
#include "game/story/ActivityManager.h"

namespace {

// Static members outlive any single manager, so the car choice and the Instance reference need
// this explicit reset to return to their defaults.
StaticState::Registration resetStatics{[] {
    GameManager::carselected = 0;
    GameManager::Instance = nullptr;
}};

constexpr double kPlayerRigidBodyDelay = 1.0;
constexpr double kFadeSeconds = 4.0;
// The lowest level a replay picks: the village never replays its first level, the drift races
// start at level 4.
constexpr int kVillageReplayFloor = 1;
constexpr int kRaceReplayFloor = 4;

Varek::Utils::AdsManager& Ads() {
    return Varek::Utils::AdsManager::Instance();
}

} // namespace

int GameManager::LevelIndex() {
    return PlayerPrefsManager::ActivityPref();
}

void GameManager::Awake() {
    Instance = this;
}

void GameManager::Start() {
    SoundStartCheck();
    if (SoundHandler* sound = SoundHandler::instSound.Get()) {
        sound->GamePlaySoundPlay();
    }
    Init();
    // Indices count from 0, so with totalLevels at 8 the last level is index 7 and the button is
    // hidden from index 8 on.
    if (LevelIndex() >= totalLevels) {
        if (Button* button = next.Get()) {
            button->gameObject().SetActive(false);
        }
    }
}

void GameManager::Init() {
    if (ActivityManager* activities = ActivityManager::Instance()) {
        activities->SetActivites();
    }
}

// The suffix is appended exactly as given, so a separator must be part of it: for a level named
// "A", "_Paused" gives "Level_A_Paused" and "WinPanelAppear" gives "Level_AWinPanelAppear".
// Without an ActivityManager the name part is empty. Changing a suffix changes the event name that
// analytics receives.
std::string GameManager::EventName(const char* suffix) const {
    const ActivityManager* activities = ActivityManager::Instance();
    return "Level_" + (activities != nullptr ? activities->GetCurActivityName() : std::string()) + suffix;
}

// Asks HasInstance() first, so an event sent while there is no analytics object is dropped.
void GameManager::SendEvent(std::string msg) {
    if (GAScript::HasInstance()) {
        GAScript::Instance().SendEvent(std::move(msg), 0.0f);
    }
}

void GameManager::BigBannerShow(bool v) {
    Varek::RaceScreens::ShowBigBanner(v);
}

void GameManager::Pause() {
    AudioListener::SetVolume(0.0f);
    Varek::RaceScreens::SetShown(PausePanel, true);
    SendEvent(EventName("_Paused"));
    BigBannerShow(true);
    Ads().ShowInterstitialAd();
}

// Volume and time scale are set to a fixed 1, not to values remembered from before the pause.
void GameManager::Resume() {
    AudioListener::SetVolume(1.0f);
    Time::SetTimeScale(1.0f);
    BigBannerShow(false);
    Varek::RaceScreens::SetShown(PausePanel, false);
    Ads().ShowHidenBanner();
    SendEvent(EventName("_Resumed"));
}

// GameOver leaves the time scale and the volume at 0, so both are set back before the load. The
// stored level index is not touched here, so the reloaded scene starts whichever level it names.
// The failed and won flags are not cleared either; they belong to the manager of the scene being
// left.
void GameManager::Restart() {
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(1.0f);
    BigBannerShow(false);
    SendEvent(EventName("_Restarted"));
    Ads().ShowInterstitialAd();
    if (Varek::Ui::LoadingScript* screen = loading.Get()) {
        screen->LoadScene("GamePlay");
    }
}

void GameManager::Menu() {
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(1.0f);
    Varek::Ui::LoadingScript* screen = loading.Get();
    // The loading screen's object is switched on before the ad and the event, and LoadScene is
    // called last.
    if (screen != nullptr) {
        screen->gameObject().SetActive(true);
    }
    BigBannerShow(false);
    Ads().ShowInterstitialAd();
    SendEvent(EventName("ReturnToMainMenu"));
    if (screen != nullptr) {
        screen->LoadScene("MainMenu");
    }
}

// Loads the same scene as Restart. The level differs because WinSequence has already stored the
// following index by the time its panel is up.
void GameManager::Next() {
    AudioListener::SetVolume(1.0f);
    Time::SetTimeScale(1.0f);
    // The index read here is the upcoming level's: after winning level 0 it is 1 and no ad is
    // requested, after winning level 1 it is 2 and one is.
    if (LevelIndex() >= 2) {
        BigBannerShow(false);
        Ads().ShowInterstitialAd();
    }
    if (Varek::Ui::LoadingScript* screen = loading.Get()) {
        screen->LoadScene("GamePlay");
    }
    SendEvent(EventName("NextBtnPress"));
}

// The flag lets the first call through and turns later ones away, so several failure causes in one
// level give one panel, one ad request and one event. Time is stopped as the last step.
void GameManager::GameOver() {
    if (failed) {
        return;
    }
    failed = true;
    if (ActivityManager* activities = ActivityManager::Instance()) {
        activities->FailCurrentActivity();
    }
    Ads().ShowInterstitialAd();
    Varek::RaceScreens::SetShown(LevelFailPanel, true);
    BigBannerShow(true);
    AudioListener::SetVolume(0.0f);
    SendEvent(EventName("FailPanelAppear"));
    Time::SetTimeScale(0.0f);
}

// Only the win sequence is guarded against repeats: a second call still reaches
// CompleteCurrentActivity, while its WinSequence ends at the won check.
void GameManager::ActivityCompleted(float time) {
    StartCoroutine(WinSequence(time));
    if (ActivityManager* activities = ActivityManager::Instance()) {
        activities->CompleteCurrentActivity(time);
    }
}

Sequence GameManager::WinSequence(float time) {
    if (won) {
        co_return;
    }
    // Set before the wait, so a second completion that arrives during the delay cannot start
    // another panel.
    won = true;
    co_await Seconds{time};
    BigBannerShow(true);
    Varek::RaceScreens::SetShown(LevelCompletePanel, true);
    Ads().ShowInterstitialAd();
    // Progress moves on only after the delay, so until then LevelIndex() still gives the level
    // just finished.
    SetNextLevelId();
    SendEvent(EventName("WinPanelAppear"));
    Time::SetTimeScale(0.0f);
}

// Stores the index of the level to play next. With totalLevels at 8, winning index 5 stores 6.
// Winning index 7 stores 8, which is no level, so the unlocked flag is set and a random replay
// index overwrites it in the same call. From then on the flag sends each win straight to the
// random pick.
void GameManager::SetNextLevelId() {
    const auto replay = [this] {
        const int floor = Varek::ModeManager::currentmode == Varek::GameModes::DriftRace
                              ? kRaceReplayFloor
                              : kVillageReplayFloor;
        PlayerPrefsManager::SetActivityPref(Random::Range(floor, totalLevels));
    };
    if (PlayerPrefsManager::AllLevelsUnlocked() == "true") {
        replay();
        return;
    }
    if (LevelIndex() < totalLevels) {
        PlayerPrefsManager::SetActivityPref(LevelIndex() + 1);
    }
    // The index is read again after the increment above, so stepping onto totalLevels is caught in
    // this call and not at the next win.
    if (LevelIndex() == totalLevels) {
        PlayerPrefsManager::SetAllLevelsUnlocked("true");
        replay();
    }
}

// Matches the button's picture to the stored sound preference: 0 shows On, 1 shows Off, and
// another value leaves the picture alone. The Image must sit on the button's own object.
void GameManager::SoundStartCheck() {
    SoundHandler* sound = SoundHandler::instSound.Get();
    Button* button = AudioButton.Get();
    Image* image = button != nullptr ? button->GetComponent<Image>() : nullptr;
    if (sound == nullptr || image == nullptr) {
        return;
    }
    const int pref = PlayerPrefsManager::SoundPref();
    if (pref == 0) {
        image->sprite = sound->On;
    } else if (pref == 1) {
        image->sprite = sound->Off;
    }
}

void GameManager::AudioButtonFunction() {
    if (SoundHandler* sound = SoundHandler::instSound.Get()) {
        sound->playStop();
    }
    // Refreshed after playStop, so the picture follows the preference as that call leaves it.
    SoundStartCheck();
}

void GameManager::LevelTask() {
    Time::SetTimeScale(0.0f);
}

// Ends the stop made by LevelTask and puts the level's task text in the dialogue label. Time
// resumes first and unconditionally, so a missing label or a level without an entry in LevelTasks
// cannot leave the game frozen; the label then keeps its old text.
void GameManager::HideLevelTask() {
    Time::SetTimeScale(1.0f);
    const DialogueManager* dialogue = DialogueManager::Instance.Get();
    Text* label = dialogue != nullptr ? dialogue->Dialogue.Get() : nullptr;
    const int index = LevelIndex();
    if (label != nullptr && index >= 0 && index < static_cast<int>(LevelTasks.size())) {
        label->SetText(LevelTasks[static_cast<std::size_t>(index)]);
    }
}

void GameManager::CutsceneOpen() {
    Time::SetTimeScale(0.0f);
}

void GameManager::CutsceneEnd() {
    Time::SetTimeScale(1.0f);
}

void GameManager::ClosePanelCutscene() {
    Time::SetTimeScale(1.0f);
}

// Time is slowed to a thousandth and not stopped: one real second moves the game on by a
// millisecond, so scaled time still advances. SkipClose restores both values.
void GameManager::SkipOpen() {
    Time::SetTimeScale(0.001f);
    AudioListener::SetVolume(0.0f);
}

void GameManager::SkipClose() {
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(1.0f);
}

void GameManager::FadeIn() {
    StartCoroutine(FadeWait());
}

Sequence GameManager::FadeWait() {
    co_await Seconds{kFadeSeconds};
}

// Showing and hiding are a bool on the panel's own Animator, so the panel object itself is not
// switched on or off here.
void GameManager::infoshow() {
    if (GameObject* panel = ObjectivePanel.Get()) {
        if (Animator* animator = panel->GetComponent<Animator>()) {
            animator->SetBool("Open", true);
        }
    }
}

void GameManager::infoclose() {
    if (GameObject* panel = ObjectivePanel.Get()) {
        if (Animator* animator = panel->GetComponent<Animator>()) {
            animator->SetBool("Open", false);
        }
    }
}

// Looked up on each call and not cached, so a change of player takes effect at once. The result is
// null without a player or without an Animator on its own object, and callers must check for that.
Animator* GameManager::PlayerAnimator() const {
    GameObject* character = player.Get();
    return character != nullptr ? character->GetComponent<Animator>() : nullptr;
}

void GameManager::playerActive(bool status) {
    Varek::RaceScreens::SetShown(player, status);
}

void GameManager::PlayerPositionAndRotation(Ref<Transform> DummyPosition) {
    GameObject* character = player.Get();
    const Transform* place = DummyPosition.Get();
    if (character == nullptr || place == nullptr) {
        return;
    }
    // Made kinematic before the move so that forces and gravity do not act on the body while it is
    // placed; PlayerRigidBody undoes this one second later.
    if (Rigidbody* body = character->GetComponent<Rigidbody>()) {
        body->isKinematic = true;
    }
    character->transform().SetPosition(place->position());
    character->transform().SetRotation(place->rotation());
    // The delayed call goes by name, so renaming PlayerRigidBody means changing this string as
    // well.
    Invoke("PlayerRigidBody", kPlayerRigidBodyDelay);
}

// Hands the body back to physics, whether or not it was kinematic before the placement.
void GameManager::PlayerRigidBody() {
    if (GameObject* character = player.Get()) {
        if (Rigidbody* body = character->GetComponent<Rigidbody>()) {
            body->isKinematic = false;
        }
    }
}

void GameManager::PlayerRun(bool runstate) {
    if (Animator* animator = PlayerAnimator()) {
        animator->SetBool("RUN", runstate);
    }
}

void GameManager::PlayerCrawl(bool Crawlstate) {
    if (Animator* animator = PlayerAnimator()) {
        animator->SetBool("Crawl", Crawlstate);
    }
}

void GameManager::Animationtrue(std::string anim) {
    if (Animator* animator = PlayerAnimator()) {
        animator->SetBool(anim, true);
    }
}

void GameManager::Animationfalse(std::string anim) {
    if (Animator* animator = PlayerAnimator()) {
        animator->SetBool(anim, false);
    }
}

// Sets the layer to full weight in one step, without blending; LayerWaitSetFalse takes it to 0 the
// same way.
void GameManager::LayerWaitSetTrue(int index) {
    if (Animator* animator = PlayerAnimator()) {
        animator->SetLayerWeight(index, 1.0f);
    }
}

void GameManager::LayerWaitSetFalse(int index) {
    if (Animator* animator = PlayerAnimator()) {
        animator->SetLayerWeight(index, 0.0f);
    }
}

// Takes only the controller from the given Animator; the player keeps its own Animator component.
// An empty reference changes nothing.
void GameManager::ChangeAnimator(Ref<Animator> Anim) {
    Animator* animator = PlayerAnimator();
    if (animator != nullptr && Anim) {
        animator->SetRuntimeAnimatorController(Anim->runtimeAnimatorController());
    }
}

// Same effect as ChangeAnimator: it does not clear the controller, even when given an empty
// reference.
void GameManager::NullAnimator(Ref<Animator> Anim) {
    ChangeAnimator(Anim);
}

void GameManager::SetControlsShown(bool shown) {
    const TimelineManager* cutscenes = TimelineManager::Instance();
    if (cutscenes == nullptr || cutscenes->Fade.empty()) {
        return;
    }
    if (CanvasGroup* group = cutscenes->Fade.front().Get()) {
        group->alpha = shown ? 1.0f : 0.0f;
        // Alpha alone would make the group invisible yet still able to catch touches, so both are
        // switched together.
        group->blocksRaycasts = shown;
    }
}

void GameManager::SetGameplayObjectShown(bool shown) {
    const TimelineManager* cutscenes = TimelineManager::Instance();
    if (cutscenes != nullptr && !cutscenes->CutscenesHideObjects.empty()) {
        Varek::RaceScreens::SetShown(cutscenes->CutscenesHideObjects.front(), shown);
    }
}

// Gives the screen to a cutscene camera: controls and gameplay object go first, then the camera is
// shown. PlayerControlON reverses this and has to be given the same camera, since none is
// remembered here.
void GameManager::PlayerControlOff(Ref<GameObject> Camera) {
    SetControlsShown(false);
    SetGameplayObjectShown(false);
    Varek::RaceScreens::SetShown(Camera, true);
}

void GameManager::PlayerControlON(Ref<GameObject> Camera) {
    SetControlsShown(true);
    SetGameplayObjectShown(true);
    Varek::RaceScreens::SetShown(Camera, false);
}

// Hides the controls alone; unlike PlayerControlOff it leaves the gameplay object and the cameras
// as they are.
void GameManager::CnavasGroupAlphaOff() {
    SetControlsShown(false);
}

void GameManager::CnavasGroupAlphaON() {
    SetControlsShown(true);
}

// Moves and switches on a car already in the list; nothing is created, and the other cars are left
// as they are. A chosen index outside the list, an empty entry or a missing spawn point does
// nothing.
void GameManager::SpawnSelectedCar(Ref<Transform> spawnpoint) {
    const Transform* place = spawnpoint.Get();
    if (place == nullptr || carselected < 0 || carselected >= static_cast<int>(cars.size())) {
        return;
    }
    if (GameObject* car = cars[static_cast<std::size_t>(carselected)].Get()) {
        // Placed before it is switched on, so the car does not become active at its old position.
        car->transform().SetPosition(place->position());
        car->transform().SetRotation(place->rotation());
        car->SetActive(true);
    }
}

// The strings are the names under which members are registered, so a renamed method should keep
// its string or bindings that use the old name lose it. The failed and won flags are registered
// for reading only.
void GameManager::Reflect(TypeRegistry& registry) {
    registry.Add<GameManager>("GameManager")
        .Static("carselected", &GameManager::carselected)
        .Field("totalLevels", &GameManager::totalLevels)
        .Field("next", &GameManager::next)
        .Field("player", &GameManager::player)
        .Field("LevelFailPanel", &GameManager::LevelFailPanel)
        .Field("LevelCompletePanel", &GameManager::LevelCompletePanel)
        .Field("PausePanel", &GameManager::PausePanel)
        .Field("ObjectivePanel", &GameManager::ObjectivePanel)
        .Field("loading", &GameManager::loading)
        .Field("LevelTasks", &GameManager::LevelTasks)
        .Field("AudioButton", &GameManager::AudioButton)
        .Field("cars", &GameManager::cars)
        .ReadOnly("failed", [](const GameManager& m) { return m.failed; })
        .ReadOnly("won", [](const GameManager& m) { return m.won; })
        .Operation("Pause", &GameManager::Pause)
        .Operation("Resume", &GameManager::Resume)
        .Operation("Restart", &GameManager::Restart)
        .Operation("Menu", &GameManager::Menu)
        .Operation("Next", &GameManager::Next)
        .Operation("GameOver", &GameManager::GameOver)
        .Operation("ActivityCompleted", &GameManager::ActivityCompleted)
        .Operation("SetNextLevelId", &GameManager::SetNextLevelId)
        .Operation("AudioButtonFunction", &GameManager::AudioButtonFunction)
        .Operation("SoundStartCheck", &GameManager::SoundStartCheck)
        .Operation("LevelTask", &GameManager::LevelTask)
        .Operation("HideLevelTask", &GameManager::HideLevelTask)
        .Operation("SkipOpen", &GameManager::SkipOpen)
        .Operation("SkipClose", &GameManager::SkipClose)
        .Operation("LevelSkip", &GameManager::LevelSkip)
        .Operation("CutsceneOpen", &GameManager::CutsceneOpen)
        .Operation("CutsceneEnd", &GameManager::CutsceneEnd)
        .Operation("ClosePanelCutscene", &GameManager::ClosePanelCutscene)
        .Operation("FadeIn", &GameManager::FadeIn)
        .Operation("infoshow", &GameManager::infoshow)
        .Operation("infoclose", &GameManager::infoclose)
        .Operation("SendEvent", &GameManager::SendEvent)
        .Operation("BigBannerShow", &GameManager::BigBannerShow)
        .Operation("Init", &GameManager::Init)
        .Operation("playerActive", &GameManager::playerActive)
        .Operation("PlayerPositionAndRotation", &GameManager::PlayerPositionAndRotation)
        .Operation("PlayerRigidBody", &GameManager::PlayerRigidBody)
        .Operation("PlayerRun", &GameManager::PlayerRun)
        .Operation("PlayerCrawl", &GameManager::PlayerCrawl)
        .Operation("Animationtrue", &GameManager::Animationtrue)
        .Operation("Animationfalse", &GameManager::Animationfalse)
        .Operation("LayerWaitSetTrue", &GameManager::LayerWaitSetTrue)
        .Operation("LayerWaitSetFalse", &GameManager::LayerWaitSetFalse)
        .Operation("ChangeAnimator", &GameManager::ChangeAnimator)
        .Operation("NullAnimator", &GameManager::NullAnimator)
        .Operation("PlayerControlOff", &GameManager::PlayerControlOff)
        .Operation("PlayerControlON", &GameManager::PlayerControlON)
        .Operation("CnavasGroupAlphaOff", &GameManager::CnavasGroupAlphaOff)
        .Operation("CnavasGroupAlphaON", &GameManager::CnavasGroupAlphaON)
        .Operation("SpawnSelectedCar", &GameManager::SpawnSelectedCar);
}
