/*
 * Brings one engine up from the settings and takes it down again. Boot checks the assets folder,
 * opens the log, loads the SDK config and creates the engine, then puts services, device and
 * catalogs on top of it. Launch needs the build list that Boot reads as its last step. Restart
 * copies the device out, closes, and goes through Boot and Launch again. Engine and device can be
 * reached only between the creation in Boot and the next Close.
 */
#include "app/runner/GameApp.h"

#include "engine/anim/AnimatorControllerCatalog.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/audio/AudioClipCatalog.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformService.h"
#include "engine/sceneio/SceneCatalog.h"
#include "engine/timeline/TimelineCatalog.h"
#include "engine/ui/Screen.h"
#include "game/GameTypes.h"
#include "game/shell/SharedPref.h"
#include "sdk/SdkConfig.h"
#include "sdk/SdkServices.h"
#include "sdk/adnet/AdsSettings.h"

#ifdef SANDLINE_HAS_FRONTEND
#include "frontend/FrontendServices.h"
#endif

#include <cstdlib>
#include <ctime>
#include <fmt/chrono.h>
#include <system_error>

GameApp::GameApp(GameAppSettings settings) : settings_(std::move(settings)) {}

GameApp::~GameApp() {
    Close();
}

std::filesystem::path GameApp::DefaultDataDirectory() {
    // A variable that is set but empty counts as unset. With XDG_DATA_HOME empty and
    // HOME=/home/player the result is /home/player/.local/share/sandline; with neither, the folder
    // lies under the current directory.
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
    // An installed game carries its own assets; a build tree has none there and uses its source's.
    std::error_code ec;
    // The link gives the running program's real path, wherever it was started from. Two parent
    // steps drop the file name and its folder, so /usr/bin/sandline looks for the installed assets
    // under /usr.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed =
            executable.parent_path().parent_path() / SANDLINE_INSTALLED_ASSETS;
        // Tests for the same scenes folder that Boot insists on. An error while looking counts as
        // not installed and falls through to the build's own assets.
        if (std::filesystem::is_directory(installed / "scenes", ec)) {
            return installed;
        }
    }
    return SANDLINE_ASSETS_DIR;
}

std::string_view GameApp::Version() {
    return SANDLINE_VERSION;
}

bool GameApp::Boot(std::string& error) {
    // A second Boot first ends the run before it, so two engines never exist side by side.
    Close();
    std::error_code ignored;
    if (!std::filesystem::is_directory(settings_.assetsDirectory / "scenes", ignored)) {
        error = "no game assets in " + settings_.assetsDirectory.string() +
                " (reinstall the game, or name the folder with --assets DIR)";
        return false;
    }
    std::filesystem::create_directories(settings_.dataDirectory, ignored);
    Log::SetEnabled(true);
    Log::SetFileSink(settings_.dataDirectory / "sandline.log");
    // A restart goes on in the same log without a new start mark.
    if (!restarted_) {
        Log::MarkStart(StartLine());
    }

    const std::filesystem::path sdkConfig =
        settings_.sdkConfig.empty() ? SdkConfig::DefaultFile(settings_.assetsDirectory) : settings_.sdkConfig;
    if (!SdkConfig::Load(sdkConfig, error)) {
        return false;
    }
    // Runs after Load has succeeded; the config file's path is put in front of the message so the
    // user knows which file to mend.
    if (!AdsSettings::Validate(error)) {
        error = sdkConfig.string() + ": " + error;
        return false;
    }
    EngineSettings engineSettings;
    engineSettings.dataDirectory = settings_.dataDirectory;
    engineSettings.frameStep = settings_.frameStep;
    engineSettings.seed = settings_.seed;
    // If a later step of Boot fails, this engine stays in place until Close, the next Boot or the
    // destructor.
    engine_ = std::make_unique<Engine>(engineSettings);
    SdkServices::Install(*engine_);
#ifdef SANDLINE_HAS_FRONTEND
    FrontendServices::Install(*engine_);
#endif
    // Both sides must be positive; a width of 1280 with a height of 0 changes nothing.
    if (settings_.screenWidth > 0 && settings_.screenHeight > 0) {
        Screen::SetResolution(settings_.screenWidth, settings_.screenHeight);
    }
    // The assignment replaces the new engine's device as a whole, so it has to come before any
    // further change to the device.
    if (carriedDevice_) {
        device() = *carriedDevice_;
    }
    device().SetLinkOpener(settings_.linkOpener);
    RegisterGameTypes();
    const std::filesystem::path& assets = settings_.assetsDirectory;
    // The chain stops at the first loader that fails, and the error is that loader's.
    return Varek::SharedPref::LoadLinks(assets / "config" / "links.json", error) &&
           AudioClipCatalog::Load(assets / "audio", engine_->GetService<AudioClipLibrary>(),
                                  settings_.audioSamples, error) &&
           AnimatorControllerCatalog::Load(assets / "animators",
                                           engine_->GetService<AnimatorControllerLibrary>(), error) &&
           TimelineCatalog::Load(assets / "timelines", error) &&
           SceneCatalog::LoadBuildList(assets / "scenes", assets / "prefabs", engine_->scenes(), error);
}

std::string GameApp::StartLine() const {
    const std::time_t now = std::time(nullptr);
    return fmt::format("sandline {} started {:%Y-%m-%d %H:%M:%S} UTC: {}", Version(), fmt::gmtime(now),
                       settings_.commandLine.empty() ? "(no options)" : settings_.commandLine);
}

bool GameApp::Launch(std::string& error) {
    // Without a named scene this takes the front of the build list, which must then hold at least
    // one entry. After a restart a named first scene is ignored.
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
    // The copy must be taken before Close, because device() reaches through the engine that Close
    // destroys. Restart therefore needs a booted app.
    carriedDevice_ = device();
    // Set before Boot and Launch, which both read it, and it stays set for the life of this
    // object.
    restarted_ = true;
    Close();
    return Boot(error) && Launch(error);
}

void GameApp::Close() {
    // Repeated calls are harmless. The engine goes first and the file sink after it, so what is
    // logged during teardown still reaches the file.
    if (engine_) {
        engine_.reset();
        Log::SetFileSink({});
    }
    launched_ = false;
}

Device& GameApp::device() {
    return engine_->GetService<PlatformService>().device();
}
