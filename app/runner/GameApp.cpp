#include "app/runner/GameApp.h"

#include "engine/audio/AudioClipCatalog.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformService.h"
#include "engine/sceneio/SceneCatalog.h"
#include "game/GameTypes.h"
#include "game/shell/SharedPref.h"
#include "sdk/SdkConfig.h"

#include <cstdlib>
#include <system_error>

GameApp::GameApp(GameAppSettings settings) : settings_(std::move(settings)) {}

GameApp::~GameApp() {
    Close();
}

std::filesystem::path GameApp::DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "sandline";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "sandline";
    }
    return std::filesystem::current_path() / "sandline-data";
}

std::filesystem::path GameApp::DefaultAssetsDirectory() {
    if (const char* assets = std::getenv("SANDLINE_ASSETS"); assets != nullptr && *assets != '\0') {
        return assets;
    }
    return SANDLINE_ASSETS_DIR;
}

bool GameApp::Boot(std::string& error) {
    Close();
    std::error_code ignored;
    std::filesystem::create_directories(settings_.dataDirectory, ignored);
    Log::SetEnabled(true);
    Log::SetFileSink(settings_.dataDirectory / "sandline.log");

    const std::filesystem::path sdkConfig =
        settings_.sdkConfig.empty() ? SdkConfig::DefaultFile(settings_.assetsDirectory) : settings_.sdkConfig;
    if (!SdkConfig::Load(sdkConfig, error)) {
        return false;
    }
    EngineSettings engineSettings;
    engineSettings.dataDirectory = settings_.dataDirectory;
    engineSettings.frameStep = settings_.frameStep;
    engineSettings.seed = settings_.seed;
    engine_ = std::make_unique<Engine>(engineSettings);
    if (carriedDevice_) {
        engine_->GetService<PlatformService>().device() = *carriedDevice_;
    }
    RegisterGameTypes();
    const std::filesystem::path& assets = settings_.assetsDirectory;
    return Varek::SharedPref::LoadLinks(assets / "config" / "links.json", error) &&
           AudioClipCatalog::Load(assets / "audio", engine_->GetService<AudioClipLibrary>(),
                                  settings_.audioSamples, error) &&
           SceneCatalog::LoadBuildList(assets / "scenes", engine_->scenes(), error);
}

bool GameApp::Launch(std::string& error) {
    const std::string first = settings_.firstScene.empty() || restarted_
                                  ? engine_->scenes().BuildList().front()
                                  : settings_.firstScene;
    if (!engine_->scenes().LoadSceneNow(first)) {
        error = "cannot open scene " + first + " (see the log above)";
        return false;
    }
    launched_ = true;
    return true;
}

bool GameApp::Restart(std::string& error) {
    carriedDevice_ = device();
    restarted_ = true;
    Close();
    return Boot(error) && Launch(error);
}

void GameApp::Close() {
    if (engine_) {
        engine_.reset();
        Log::SetFileSink({});
    }
    launched_ = false;
}

Device& GameApp::device() {
    return engine_->GetService<PlatformService>().device();
}
