#pragma once
// SceneSystem: the engine's scenes: the build list, the active scene, the scene of objects kept
// across loads, and the queue of asynchronous loads. Loads are measured in the run's own real
// time (unscaled), so headless runs are deterministic. Gameplay reaches it through SceneManager.

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSource.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Engine;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
    bool IsValid() const { return buildIndex >= 0; }
};

class SceneSystem {
public:
    explicit SceneSystem(Engine& engine);
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;
    ~SceneSystem();

    /// Appends a scene to the build list; the first one is opened at launch.
    void AddScene(std::string name, std::unique_ptr<SceneSource> source);
    void AddScene(std::string name, std::function<void(Scene&)> build);
    std::vector<std::string> BuildList() const;
    /// Index in the build list, matching names without regard to case; -1 when absent.
    int FindBuildIndex(std::string_view name) const;

    /// Starts a load; nullptr (after an error line) when the scene is unknown or invalid.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    /// Opens a scene at once, replacing the active one; false when it is unknown or invalid.
    bool LoadSceneNow(std::string_view name);

    Scene& activeScene() { return *active_; }
    /// The scene that holds objects kept across loads; created on first use.
    Scene& persistentScene();
    bool hasPersistentScene() const { return persistent_ != nullptr; }
    SceneInfo GetSceneByName(std::string_view name) const;

    /// Every load takes at least this much real time (tests of slow loads).
    void SetMinimumLoadTime(double seconds) { minimumLoadTime_ = seconds; }
    double minimumLoadTime() const { return minimumLoadTime_; }

    /// Advances the running loads; called by the engine at the start of each frame.
    void Process(double realDeltaSeconds);
    /// Destroys every scene object, kept ones included (engine shutdown).
    void UnloadAll();

    /// Loaded scenes in search order: the active scene, then the kept objects' scene.
    template <class Fn>
    void ForEachLoadedScene(Fn&& fn) const {
        if (active_) {
            fn(*active_);
        }
        if (persistent_) {
            fn(*persistent_);
        }
    }

private:
    struct Entry {
        std::string name;
        std::unique_ptr<SceneSource> source;
    };
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> operation;
        int buildIndex;
    };

    bool ValidateEntry(int buildIndex);
    void Activate(int buildIndex);

    Engine& engine_;
    std::vector<Entry> buildList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::deque<PendingLoad> pending_;
    double minimumLoadTime_ = 0;
};
