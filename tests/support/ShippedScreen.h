#pragma once
// ShippedScreen: the shipped game opened on one scene, in a mode and at a screen size, on a
// scratch data folder, two frames in: for checks over what a player sees on that screen.
//
//   ShippedScreen screen("Gameplay", Varek::GameModes::StuntDrift, 1024, 768);
//   ASSERT_TRUE(screen.ok()) << screen.error();
//   screen.ForEachRoot([](GameObject& root) { ... });
//
// A story screen that comes up later in a level (a race's standing, a level's clock) is reached by
// storing the level before launch and playing on until it shows: PlayUntilShown presses the task
// panel's OK as a player would and runs frames until the object at the path is shown.

#include "app/runner/GameApp.h"
#include "app/runner/ObjectPath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/shell/GameModes.h"
#include "game/shell/ModeManager.h"
#include "tests/support/ScratchPath.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class ShippedScreen {
public:
    /// A width or height of 0 keeps the engine's default screen.
    /// `beforeLaunch` runs once the app is booted, before the first scene opens (stored prefs).
    ShippedScreen(const std::string& scene, Varek::GameModes mode, int width = 0, int height = 0,
                  const std::function<void()>& beforeLaunch = {}) {
        Log::Reset();
        Log::SetStderrSink(false);
        GameAppSettings settings;
        settings.assetsDirectory = GameApp::DefaultAssetsDirectory();
        settings.dataDirectory = folder_ = ScratchPath("sandline-screen");
        settings.firstScene = scene;
        settings.screenWidth = width;
        settings.screenHeight = height;
        std::filesystem::remove_all(folder_);
        app_.emplace(settings);
        if (!app_->Boot(error_)) {
            return;
        }
        Varek::ModeManager::currentmode = mode;
        if (beforeLaunch) {
            beforeLaunch();
        }
        if (!app_->Launch(error_)) {
            return;
        }
        app_->engine().RunFrames(2);
        ok_ = true;
    }
    ShippedScreen(const ShippedScreen&) = delete;
    ShippedScreen& operator=(const ShippedScreen&) = delete;
    ~ShippedScreen() {
        app_->Close();
        app_.reset();
        std::filesystem::remove_all(folder_);
    }

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    Engine& engine() { return app_->engine(); }

    /// Calls `visit` with every root object of the loaded scenes.
    template <class Visit>
    void ForEachRoot(Visit&& visit) {
        engine().scenes().ForEachLoadedScene([&](const Scene& scene) {
            for (const auto& root : scene.RootObjects()) {
                visit(*root);
            }
        });
    }

    /// Plays on, pressing the task panel's OK when it shows, until the object at `path` (a scene
    /// path, "@/Root/Child") is shown, and one frame more; false when it is not within `maxFrames`.
    bool PlayUntilShown(const std::string& path, int maxFrames) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            GameObject* target = Find(path);
            if (target != nullptr && target->activeInHierarchy()) {
                engine().RunFrames(1); // for what it shows to be written
                return true;
            }
            GameObject* ok = Find("@/StoryModeRoot/StoryUi/LevelTaskPanel/OkButton");
            if (ok != nullptr && ok->activeInHierarchy()) {
                ok->GetComponent<Button>()->onClick.Invoke();
            }
            engine().RunFrames(1);
        }
        return false;
    }

private:
    GameObject* Find(const std::string& path) {
        GameObject* found = nullptr;
        std::string error;
        return ObjectPath::ResolveGameObject(engine(), path, found, error) ? found : nullptr;
    }

    std::filesystem::path folder_;
    std::optional<GameApp> app_;
    std::string error_;
    bool ok_ = false;
};
