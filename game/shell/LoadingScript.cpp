/*
 * Runs a scene change behind a filling loading screen. LoadScene marks the transition as running,
 * starts the fill tween and hands over to the StartLoading coroutine, which waits on the fill
 * image and the asynchronous load. Both LoadScene overloads test running_ first, and it is cleared
 * only when the coroutine ends with the current scene kept.
 */
#include "game/shell/LoadingScript.h"

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/BigBannerHandler.h"
#include "sdk/tween/Tween.h"

namespace Varek::Ui {

using Utils::BigBannerHandler;

namespace {
void SetBigBanner(bool shown) {
    if (BigBannerHandler::bigBannerAvailable && BigBannerHandler::instance) {
        BigBannerHandler::instance->SetBanners(shown, true);
    }
}
} // namespace

void LoadingScript::Start() {
    if (canLoadScene) {
        LoadScene();
    }
}

void LoadingScript::LoadScene(std::string sname) {
    // Tested before sceneToLoad is overwritten, because the running coroutine still reads that
    // field to look up its scene.
    if (IgnoredWhileRunning(sname)) {
        return;
    }
    sceneToLoad = std::move(sname);
    LoadScene();
}

bool LoadingScript::IgnoredWhileRunning(const std::string& requested) const {
    if (running_) {
        Log::Warning("Shell", "a scene change to " + sceneToLoad + " is already under way; " + requested +
                                  " is not loaded as well");
    }
    return running_;
}

void LoadingScript::LoadScene() {
    if (IgnoredWhileRunning(sceneToLoad)) {
        return;
    }
    running_ = true;
    SetBigBanner(true);
    canLoadScene = false;
    ShowTransition(loadingFillTime);
    StartCoroutine(StartLoading());
}

void LoadingScript::ShowTransition(float transTime) {
    gameObject().SetActive(true);
    Image* filler = loadingFiller.Get();
    if (filler == nullptr) {
        Log::Error("Shell", "the loading screen " + gameObject().Path() + " has no loadingFiller");
        return;
    }
    // A tween left from an earlier call would go on writing the fill, so it is dropped before the
    // reset to 0.
    Tween::Kill(*filler);
    filler->SetFillAmount(0);
    Tween::FillAmount(*filler, 1, transTime).SetUpdate(true).OnComplete([] { SetBigBanner(false); });
}

float LoadingScript::Fill() const {
    const Image* filler = loadingFiller.Get();
    // A missing filler counts as full, so the waits in StartLoading can end instead of holding the
    // transition forever.
    return filler ? filler->fillAmount : 1.0f;
}

Sequence LoadingScript::StartLoading() {
    co_await EndOfFrame{};
    auto filled = [this] { return Fill() >= 1.0f; };
    if (sceneToLoad.empty()) {
        co_await Until{filled};
        running_ = false;
        gameObject().SetActive(false);
        co_return;
    }
    sceneAsyncOp = SceneManager::LoadSceneAsync(sceneToLoad);
    if (sceneAsyncOp) {
        sceneAsyncOp->allowSceneActivation = false;
        // The load counts as done at 0.9, not 1, because activation is still held back at this
        // point.
        auto loadedAndFilled = [this] { return sceneAsyncOp->progress() >= 0.9f && Fill() >= 1.0f; };
        co_await Until{loadedAndFilled};
        co_await RealSeconds{0.25};
        if (SceneManager::GetSceneByName(sceneToLoad).IsValid()) {
            sceneAsyncOp->allowSceneActivation = true;
            // running_ stays set on this exit, so further LoadScene calls on this component are
            // ignored while the scene switches.
            co_return;
        }
    }
    // A scene the build list doesn't know: the current scene stays and the screen hides again.
    co_await Until{filled};
    running_ = false;
    gameObject().SetActive(false);
}

void LoadingScript::Reflect(TypeRegistry& registry) {
    registry.Add<LoadingScript>("LoadingScript")
        .Field("loadingFillTime", &LoadingScript::loadingFillTime)
        .Field("loadingFiller", &LoadingScript::loadingFiller)
        .Field("sceneToLoad", &LoadingScript::sceneToLoad)
        .Field("canLoadScene", &LoadingScript::canLoadScene)
        .ReadOnly("transitionRunning", &LoadingScript::transitionRunning)
        .Operation("LoadScene", static_cast<void (LoadingScript::*)()>(&LoadingScript::LoadScene))
        .Operation("LoadScene", static_cast<void (LoadingScript::*)(std::string)>(&LoadingScript::LoadScene))
        .Operation("ShowTransition", &LoadingScript::ShowTransition);
}

} // namespace Varek::Ui
