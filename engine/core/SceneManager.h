#pragma once
// SceneManager: the gameplay-facing view of the running engine's scenes.

#include "engine/core/SceneSystem.h"

class SceneManager {
public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    /// Switches at the start of the next frame, without the held switch of an async load.
    static bool LoadScene(std::string_view name);
    static Scene& GetActiveScene();
    /// Finds a loaded scene or one that is loading; names match without regard to case.
    static SceneInfo GetSceneByName(std::string_view name);
    static int sceneCountInBuildSettings();
};
