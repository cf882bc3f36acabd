#pragma once
// GameApp: one run of the game on an engine: it registers the game's types, reads the scene
// build list from the assets folder and opens the first scene. Restart closes the run as a
// quitting player would (the preference store closed, every static reset) and starts again on
// the same data folder; the device (clock, culture, platform, reachability) carries over, as a
// real device would.

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GameAppSettings {
    std::filesystem::path assetsDirectory;
    std::filesystem::path dataDirectory;
    double frameStep = 1.0 / 60.0;
    std::uint64_t seed = 1;
    /// Opened first instead of the build list's first scene.
    std::string firstScene;
    /// Synthesise the clips' samples (the window plays them; headless runs need only lengths).
    bool audioSamples = false;
    /// The stand-in SDKs' behaviour; empty: assets/config/sdk.json.
    std::filesystem::path sdkConfig;
    /// The Screen resolution every engine of the run starts with (layout, aspect rules, cameras);
    /// 0: the engine's default.
    int screenWidth = 0;
    int screenHeight = 0;
    /// The options as given, for the start line of the log file.
    std::string commandLine;
    /// The program and leading arguments the device opens links with; empty: links are only
    /// recorded (headless runs).
    std::vector<std::string> linkOpener;
};

class GameApp {
public:
    explicit GameApp(GameAppSettings settings);
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;
    ~GameApp();

    /// Creates the engine with every layer's services and the run's Screen resolution, and reads
    /// the build list; no scene is open yet, so the device and the store can be prepared as they
    /// are at launch.
    bool Boot(std::string& error);
    /// Opens the first scene.
    bool Launch(std::string& error);
    bool launched() const { return launched_; }
    /// Boot and Launch again, keeping the device.
    bool Restart(std::string& error);
    /// Ends the run: scenes torn down, store closed.
    void Close();

    Engine& engine() { return *engine_; }
    Device& device();
    const GameAppSettings& settings() const { return settings_; }

    /// The folder a player's data lives in: $XDG_DATA_HOME/sandline or ~/.local/share/sandline.
    static std::filesystem::path DefaultDataDirectory();
    /// The assets folder: $SANDLINE_ASSETS, else the installed one (../share/sandline beside the
    /// executable) when there is one, else the one this build was made from.
    static std::filesystem::path DefaultAssetsDirectory();
    /// The game's version, from the build's project version.
    static std::string_view Version();

private:
    /// The log file's mark of this start: date, version and options.
    std::string StartLine() const;

    GameAppSettings settings_;
    std::unique_ptr<Engine> engine_;
    std::optional<Device> carriedDevice_;
    bool launched_ = false;
    bool restarted_ = false; // a restart opens the build list's first scene, like a real launch
};
