/*
 * Owns the SDL window and renderer and drives the engine from them. Open resolves the settings and
 * creates the window, Run loops until a quit event, and Close saves the settings and tears
 * everything down. Within a frame, events come first, then the screen size, the engine step,
 * sound, a requested fullscreen switch and the drawing. Three views of the settings are kept
 * apart: what the player chose (settings_), what the window shows now, and the engine's own
 * values, which are filled before the loop and read back after it.
 */
#include "frontend/window/GameWindow.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/window/SdlStartup.h"

GameWindow::GameWindow() = default;

// Harmless after an explicit Close: the pointers are null by then, so nothing is saved or
// destroyed twice.
GameWindow::~GameWindow() {
    Close();
}

bool GameWindow::Open(const Options& options, std::string& error) {
    options_ = options;
    // Comes before SDL starts, so that complaints made during start-up reach Log as well.
    SdlStartup::RouteSdlLog();
    // If video is already running, someone else started it: the display checks are skipped,
    // startedVideo_ stays false and Close leaves SDL up.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        const SdlStartup::Host host = SdlStartup::Host::FromEnvironment();
        if (!SdlStartup::HasDisplay(host)) {
            error = "cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY are unset)";
            return false;
        }
        if (const char* drivers = SdlStartup::VideoDrivers(host)) {
            // The hint must be set before SDL_InitSubSystem, which is where the driver gets
            // picked.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        startedVideo_ = true;
    }
    // SDL falls back to its offscreen driver when there is no display; a player would see nothing,
    // so only take an invisible driver when it was asked for (tests, capture tools).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        (requested == nullptr || SDL_strcasecmp(requested, driver) != 0)) {
        error = "cannot open a window: no display found";
        Close();
        return false;
    }
    const std::filesystem::path file =
        options.settingsFile.empty() ? WindowSettings::DefaultFile() : options.settingsFile;
    // Keeps the resolved path, so Close writes to the same file that was loaded here.
    options_.settingsFile = file;
    settings_ = WindowSettings::Load(file);
    // --size and --fullscreen shape this start only; settings_ keeps what the player chose.
    const bool sized = options.width > 0 && options.height > 0;
    // Both sides must be given: 1600 by 0 falls back to the remembered pair.
    shownWidth_ = sized ? options.width : settings_.width;
    shownHeight_ = sized ? options.height : settings_.height;
    fullscreen_ = options.fullscreen || settings_.fullscreen;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               shownWidth_, shownHeight_, flags);
    if (window_ == nullptr) {
        // The SDL error is copied before Close, whose own SDL calls could replace it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, WindowSettings::kMinWidth, WindowSettings::kMinHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
        Log::Warning("Frontend",
                     std::string("no accelerated drawing (") + SDL_GetError() + "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        Close();
        return false;
    }
    frame_ = std::make_unique<FrameRenderer>(renderer_);
    return true;
}

void GameWindow::Close() {
    // Without a window nothing is saved, so an Open that failed earlier cannot overwrite the file
    // with settings that were never loaded.
    if (window_ != nullptr) {
        std::string error;
        if (!settings_.Save(options_.settingsFile, error)) {
            Log::Warning("Frontend", "the window size is not remembered: " + error);
        }
    }
    audio_.Close();
    // Everything built on the renderer goes before it. SDL_DestroyRenderer frees its textures too,
    // so releasing the readout's texture afterwards would touch freed memory.
    frame_.reset();
    frameTime_.ReleaseTexture();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (startedVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        startedVideo_ = false;
    }
}

void GameWindow::ToggleFullscreen() {
    if (window_ == nullptr) {
        return;
    }
    const bool next = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, next ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Frontend", std::string("cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // Changed only once SDL has agreed, so a failed switch leaves both the flag and the remembered
    // choice as they were.
    fullscreen_ = next;
    settings_.fullscreen = next; // the player's own choice is remembered
    Screen::SetFullScreen(next);
}

// The settings screen reads and changes these engine values; the window keeps them.
void GameWindow::ShareSettings() {
    AudioListener::SetMusicVolume(settings_.musicVolume);
    AudioListener::SetEffectsVolume(settings_.effectsVolume);
    Screen::SetFullScreen(fullscreen_); // what is shown, which a one-start --fullscreen may set
    Screen::SetShowFrameTime(settings_.showFrameTime);
}

// Fullscreen is not read back: ToggleFullscreen already records it, and copying it here would make
// a one-start --fullscreen permanent.
void GameWindow::KeepSettings() {
    settings_.musicVolume = AudioListener::musicVolume();
    settings_.effectsVolume = AudioListener::effectsVolume();
    settings_.showFrameTime = Screen::showFrameTime();
}

bool GameWindow::HandleWindowEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
        // Key repeats are swallowed without toggling, so holding F11 switches once. True means the
        // event is used up; window events return false and go on to the InputRouter.
        if (event.key.repeat == 0) {
            ToggleFullscreen();
        }
        return true;
    }
    // Only a size the window did not start with is the player's: the window reports its first
    // size too, which may be a one-start --size.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen_ &&
        (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0 &&
        (event.window.data1 != shownWidth_ || event.window.data2 != shownHeight_)) {
        // Started with a one-start 1600x900, the first report of 1600x900 is ignored; a drag to
        // 1500x900 differs and becomes the remembered size.
        shownWidth_ = event.window.data1;
        shownHeight_ = event.window.data2;
        settings_.width = shownWidth_;
        settings_.height = shownHeight_;
    }
    return false;
}

void GameWindow::Run(Engine& engine) {
    if (SdlStartup::HasSound(SdlStartup::Host::FromEnvironment())) {
        audio_.Open();
    } else {
        Log::Warning("Audio", "no sound device; the game runs silent");
    }
    // Has to precede the loop, which compares Screen::fullScreen() with fullscreen_ and would take
    // a stale value for a request to switch.
    ShareSettings();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = window_ != nullptr;
    while (running) {
        SDL_Event event;
        // The whole queue is drained before the step; after a quit event the frame is abandoned
        // without stepping or drawing.
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                running = false;
            } else if (!HandleWindowEvent(event)) {
                input_.Handle(engine, event);
            }
        }
        if (!running) {
            break;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // Measured from one frame start to the next, so it includes the previous frame's drawing,
        // vsync wait and delay.
        const double frameSeconds = static_cast<double>(now - last) / frequency;
        last = now;
        UpdateScreen();
        engine.Step(frameSeconds);
        audio_.Update(engine.GetService<AudioSystem>(), frameSeconds);
        // Only a change made through the engine gets here: F11 updates Screen and fullscreen_
        // together, so it does not toggle a second time.
        if (Screen::fullScreen() != fullscreen_) {
            ToggleFullscreen();
            Screen::SetFullScreen(fullscreen_); // stays as it is when the switch failed
        }
        frameTime_.AddFrame(frameSeconds);
        Present(engine);
        // Without vsync, leave the CPU some air rather than spinning past 240 frames a second.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        // The limit is about 4.2 ms: a frame done in 2 ms sleeps for at least 1 ms, while one held
        // by 60 Hz vsync is already past it.
        if (spent < 1.0 / 240.0) {
            SDL_Delay(1);
        }
    }
    // Copies the engine's values into settings_ for the Close that follows; until then settings_
    // holds the volumes from loading.
    KeepSettings();
}

bool GameWindow::PictureSize(int& width, int& height) const {
    // A size of zero counts as unknown, so UpdateScreen keeps the last usable resolution.
    return renderer_ != nullptr && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && width > 0 &&
           height > 0;
}

void GameWindow::UpdateScreen() {
    int width = 0;
    int height = 0;
    if (PictureSize(width, height) && (width != Screen::width() || height != Screen::height())) {
        Screen::SetResolution(width, height);
    }
}

// The frame is drawn at the Screen size it was laid out for; should the window have changed since,
// the next frame catches up.
void GameWindow::Present(Engine& engine) {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (windowWidth > 0 && windowHeight > 0) {
        // SDL reports the pointer in window coordinates, which differ from pixels on a high-DPI
        // display: a 1280x720 window with a 2560x1440 picture gives a scale of 2 on both axes.
        input_.pointerScale = {static_cast<float>(Screen::width()) / static_cast<float>(windowWidth),
                               static_cast<float>(Screen::height()) / static_cast<float>(windowHeight)};
    }
    frame_->Render(engine);
    // Drawn after the frame and before the present, so the readout lies on top of the game.
    if (Screen::showFrameTime()) {
        frameTime_.Draw(renderer_);
    }
    SDL_RenderPresent(renderer_);
}
