/*
 * Forwards static calls to the scene system of the current engine, so no scene state is kept here.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Engine::Current().scenes().LoadSceneAsync(name);
}

bool SceneManager::LoadScene(std::string_view name) {
    // The handle is dropped, but the queue holds its own; true means queued, not yet opened.
    return Engine::Current().scenes().LoadSceneAsync(name) != nullptr;
}

Scene& SceneManager::GetActiveScene() {
    return Engine::Current().scenes().activeScene();
}

SceneInfo SceneManager::GetSceneByName(std::string_view name) {
    return Engine::Current().scenes().GetSceneByName(name);
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Engine::Current().scenes().BuildList().size());
}
