/*
 * Runs the start-up as one coroutine: a wait, then an asynchronous scene load polled once per
 * frame to move the bar.
 */
#include "game/shell/Splash.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlatformService.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>

void Splash::Start() {
    StartCoroutine(loadScene("MainMenu"));
    PlatformService::Get().device().SetSleepTimeout(SleepTimeout::NeverSleep);
}

Sequence Splash::loadScene(std::string sceneName) {
    co_await Seconds{3};
    std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(sceneName);
    // Without an operation there is nothing to poll, so the coroutine ends after logging the scene
    // name.
    if (!operation) {
        Log::Error("Shell", "the splash cannot load " + sceneName);
        co_return;
    }
    while (!operation->isDone()) {
        if (Slider* bar = LoadingBar.Get()) {
            // Dividing by 0.99 fills the bar just before the load ends: progress 0.495 gives 0.5
            // and 0.99 gives 1. The clamp holds later values at 1.
            bar->SetValue(std::clamp(operation->progress() / 0.99f, 0.0f, 1.0f));
        }
        co_await NextFrame{};
    }
}

void Splash::Reflect(TypeRegistry& registry) {
    registry.Add<Splash>("Splash").Field("LoadingBar", &Splash::LoadingBar);
}
