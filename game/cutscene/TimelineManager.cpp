/*
 * Plays cutscenes by id on one shared director and switches the scene between its play and
 * cutscene views. A trigger sets CanShowSkipBtn and then calls PlayFromTimelines, which starts the
 * asset and, if allowed, schedules the skip button. Playing doesn't switch the view: isTimeLine
 * has to be called separately. A skip is also remembered, and ShowAuctionTimeLine uses that to
 * decide what follows.
 */
#include "game/cutscene/TimelineManager.h"

#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/cutscene/TimelineController.h"
#include "game/race/RaceScreens.h"
#include "game/story/GameManager.h"

namespace {

StaticState::Registration resetStatics{[] {
    TimelineManager::_Instance = nullptr;
    TimelineManager::CanShowSkipBtn = false;
}};

using Varek::RaceScreens::SetShown;

} // namespace

void TimelineManager::Awake() {
    // A manager that already holds the place keeps it, unlike DialogueManager, where the latest
    // Awake takes over.
    if (!_Instance) {
        _Instance = this;
    }
}

// True means the cutscene view, false the play view. The fade groups only change their alpha,
// while the other objects are shown or hidden. An object in both lists follows
// CutscenesShowObject, which is applied last.
void TimelineManager::isTimeLine(bool status) {
    if (const GameManager* manager = GameManager::Instance.Get()) {
        SetShown(manager->player, !status);
    }
    SetShown(CutsceneCamera, status);
    for (const Ref<CanvasGroup>& group : Fade) {
        if (CanvasGroup* target = group.Get()) {
            target->alpha = status ? 0.0f : 1.0f;
        }
    }
    for (const Ref<GameObject>& object : CutscenesHideObjects) {
        SetShown(object, !status);
    }
    for (const Ref<GameObject>& object : CutscenesShowObject) {
        SetShown(object, status);
    }
}

// Switches off the direct children one by one and leaves the root's own active state alone.
void TimelineManager::SetAllTimeLineAssets() {
    if (GameObject* rigs = AllCutscenesAssets.Get()) {
        for (int i = 0; i < rigs->transform().childCount(); ++i) {
            rigs->transform().GetChild(i).gameObject().SetActive(false);
        }
    }
}

// Records the id before playing; the int overload called directly leaves CurrentCutscene as it
// was.
void TimelineManager::PlayFromTimelines(Cutscene currentCutscene) {
    CurrentCutscene = currentCutscene;
    PlayFromTimelines(static_cast<int>(currentCutscene));
}

void TimelineManager::PlayFromTimelines(int index) {
    // An empty list must leave here, since size() - 1 below would wrap around to a huge index.
    // With 17 entries, 40 becomes 16 and -3 becomes 0; the negative is raised to 0 before the
    // cast, which would otherwise turn it into a huge number and pick the last entry.
    if (Custscens.empty()) {
        return;
    }
    // An id past the list plays its last cutscene.
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0)), Custscens.size() - 1);
    if (PlayableDirector* director = playableDirector.Get()) {
        director->Play(Custscens[at]);
    }
    if (CanShowSkipBtn) {
        // Called by name, so renaming the method means changing this string as well.
        Invoke("ShowSkipBtn", kSkipButtonDelay);
    }
}

void TimelineManager::ShowSkipBtn() {
    if (Button* button = SkipButton.Get()) {
        // The button is reused from one cutscene to the next, so old handlers are dropped before
        // this one is added.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, &TimelineManager::SkipCutscene);
        button->gameObject().SetActive(true);
    }
}

void TimelineManager::SkipCutscene() {
    // Outlasts the jump below, so that ShowAuctionTimeLine can still tell that the player skipped.
    skipBtnPressed = true;
    if (PlayableDirector* director = playableDirector.Get()) {
        director->SetTime(director->duration() - kSkipLeadOut);
    }
}

void TimelineManager::DisableSkipBtnOnFinish() {
    // Clears the permission as well as the button, so a cutscene started straight through
    // PlayFromTimelines offers no skip until the flag is set again.
    CanShowSkipBtn = false;
    if (Button* button = SkipButton.Get()) {
        button->gameObject().SetActive(false);
    }
}

void TimelineManager::ShowAuctionTimeLine() {
    // After a skip the auction cutscene is passed over and the activity is reported as completed
    // at once.
    if (skipBtnPressed) {
        DisableSkipBtnOnFinish();
        if (GameManager* manager = GameManager::Instance.Get()) {
            manager->ActivityCompleted(0.0f);
        }
        return;
    }
    SetShown(level1AuctionTimeLine, true);
    if (TimelineController* trigger = level1AuctionTrigger.Get()) {
        // Comes back to PlayFromTimelines through the controller, which first sets CanShowSkipBtn
        // from its own showSkipBtn.
        trigger->Play();
    }
}

// CurrentCutscene and skipBtnPressed are registered read-only, as they record what playing and
// skipping did.
void TimelineManager::Reflect(TypeRegistry& registry) {
    registry.Add<TimelineManager>("TimelineManager")
        .Static("CanShowSkipBtn", &TimelineManager::CanShowSkipBtn)
        .Field("CutsceneCamera", &TimelineManager::CutsceneCamera)
        .Field("Fade", &TimelineManager::Fade)
        .Field("SkipButton", &TimelineManager::SkipButton)
        .Field("playableDirector", &TimelineManager::playableDirector)
        .Field("Custscens", &TimelineManager::Custscens)
        .Field("AllCutscenesAssets", &TimelineManager::AllCutscenesAssets)
        .Field("CutscenesShowObject", &TimelineManager::CutscenesShowObject)
        .Field("CutscenesHideObjects", &TimelineManager::CutscenesHideObjects)
        .Field("level1AuctionTrigger", &TimelineManager::level1AuctionTrigger)
        .Field("level1AuctionTimeLine", &TimelineManager::level1AuctionTimeLine)
        .ReadOnly("CurrentCutscene", [](const TimelineManager& m) { return m.CurrentCutscene; })
        .ReadOnly("skipBtnPressed", [](const TimelineManager& m) { return m.skipBtnPressed; })
        .Operation("Init", &TimelineManager::Init)
        .Operation("isTimeLine", &TimelineManager::isTimeLine)
        .Operation("SetAllTimeLineAssets", &TimelineManager::SetAllTimeLineAssets)
        .Operation("PlayFromTimelines",
                   static_cast<void (TimelineManager::*)(Cutscene)>(&TimelineManager::PlayFromTimelines))
        .Operation("PlayFromTimelines",
                   static_cast<void (TimelineManager::*)(int)>(&TimelineManager::PlayFromTimelines))
        .Operation("ShowSkipBtn", &TimelineManager::ShowSkipBtn)
        .Operation("SkipCutscene", &TimelineManager::SkipCutscene)
        .Operation("DisableSkipBtnOnFinish", &TimelineManager::DisableSkipBtnOnFinish)
        .Operation("ShowAuctionTimeLine", &TimelineManager::ShowAuctionTimeLine);
}
