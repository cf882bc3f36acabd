#pragma once
// GameWindow: the desktop game. It opens a resizable SDL window, runs the engine's frames on
// measured real time (the engine clamps long frames), routes input to the engine through
// InputRouter, sets the engine's Screen to the window's pixel size before each frame (so a resize
// reaches layout and cameras before they run), draws each frame with FrameRenderer through SDL's
// accelerated renderer with vsync (SDL's software renderer, with a warning, where there is none),
// and plays the audible voices through AudioOutput. F11 toggles fullscreen; the windowed size the
// player makes, the fullscreen choice and the settings screen's volumes and frame-time readout are
// kept in WindowSettings, while --size and --fullscreen (Options) apply to one start only; the
// settings screen's changes (the engine's Screen and AudioListener values) are applied after each
// frame. The app owns the game run around it: it opens the window, boots the game, calls Run, then
// closes the game (store closed) and the window. See docs/frontend.md.

#include "frontend/audio/AudioOutput.h"
#include "frontend/input/InputRouter.h"
#include "frontend/window/FrameTimeOverlay.h"
#include "frontend/window/WindowSettings.h"

#include <SDL.h>
#include <filesystem>
#include <memory>
#include <string>

class Engine;
class FrameRenderer;

class GameWindow {
public:
    struct Options {
        /// Window size in screen coordinates; 0 uses the remembered size.
        int width = 0;
        int height = 0;
        /// Start fullscreen whatever was remembered.
        bool fullscreen = false;
        /// Where the window settings live; empty: WindowSettings::DefaultFile().
        std::filesystem::path settingsFile;
        std::string title = "Sandline";
    };

    GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    /// Starts SDL video and opens the window; false with `error` set when there is no display.
    bool Open(const Options& options, std::string& error);
    /// Runs frames of `engine` until the player closes the window.
    void Run(Engine& engine);
    /// The window's size in pixels (high-DPI aware); false before Open or when SDL cannot tell.
    bool PictureSize(int& width, int& height) const;
    /// Saves the window settings and closes the window (also done by the destructor).
    void Close();
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

private:
    bool HandleWindowEvent(const SDL_Event& event);
    void UpdateScreen();
    void Present(Engine& engine);
    /// The settings screen's choices: into the engine when the run starts, back when it ends.
    void ShareSettings();
    void KeepSettings();

    Options options_;
    WindowSettings settings_; // what the player chose, saved on close
    bool fullscreen_ = false; // what the window shows now
    int shownWidth_ = 0;      // the windowed size it shows now
    int shownHeight_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool startedVideo_ = false;
    std::unique_ptr<FrameRenderer> frame_;
    InputRouter input_;
    AudioOutput audio_;
    FrameTimeOverlay frameTime_;
};
