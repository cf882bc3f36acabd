#pragma once
// ShippedScreen: the shipped game opened on one scene, in a mode and at a screen size, on a
// scratch data folder, two frames in: for checks over what a player sees on that screen.
//
//   ShippedScreen screen("Gameplay", Varek::GameModes::StuntDrift, 1024, 768);
//   ASSERT_TRUE(screen.ok()) << screen.error();
//   screen.ForEachRoot([](GameObject& root) { ... });

#include "app/runner/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/shell/GameModes.h"
#include "game/shell/ModeManager.h"
#include "tests/support/ScratchPath.h"

#include <filesystem>
#include <optional>
#include <string>

class ShippedScreen {
public:
    /// A width or height of 0 keeps the engine's default screen.
    ShippedScreen(const std::string& scene, Varek::GameModes mode, int width = 0, int height = 0) {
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

private:
    std::filesystem::path folder_;
    std::optional<GameApp> app_;
    std::string error_;
    bool ok_ = false;
};
