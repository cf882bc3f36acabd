#include "frontend/window/GameWindow.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"
#include "frontend/render/FrameRenderer.h"

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
    Close();
}

bool GameWindow::Open(const Options& options, std::string& error) {
    options_ = options;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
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
    options_.settingsFile = file;
    settings_ = WindowSettings::Load(file);
    if (options.width > 0 && options.height > 0) {
        settings_.width = options.width;
        settings_.height = options.height;
    }
    if (options.fullscreen) {
        settings_.fullscreen = true;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings_.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings_.width, settings_.height, flags);
    if (window_ == nullptr) {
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
    if (window_ != nullptr) {
        std::string error;
        if (!settings_.Save(options_.settingsFile, error)) {
            Log::Warning("Frontend", "the window size is not remembered: " + error);
        }
    }
    audio_.Close();
    frame_.reset();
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
    const bool next = !settings_.fullscreen;
    if (SDL_SetWindowFullscreen(window_, next ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Frontend", std::string("cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    settings_.fullscreen = next;
}

bool GameWindow::HandleWindowEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
        if (event.key.repeat == 0) {
            ToggleFullscreen();
        }
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        !settings_.fullscreen && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0) {
        settings_.width = event.window.data1;
        settings_.height = event.window.data2;
    }
    return false;
}

void GameWindow::Run(Engine& engine) {
    audio_.Open();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = window_ != nullptr;
    while (running) {
        SDL_Event event;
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
        const double frameSeconds = static_cast<double>(now - last) / frequency;
        last = now;
        UpdateScreen();
        engine.Step(frameSeconds);
        audio_.Update(engine.GetService<AudioSystem>(), frameSeconds);
        Present(engine);
        // Without vsync, leave the CPU some air rather than spinning past 240 frames a second.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < 1.0 / 240.0) {
            SDL_Delay(1);
        }
    }
}

bool GameWindow::PictureSize(int& width, int& height) const {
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
        input_.pointerScale = {static_cast<float>(Screen::width()) / static_cast<float>(windowWidth),
                               static_cast<float>(Screen::height()) / static_cast<float>(windowHeight)};
    }
    frame_->Render(engine);
    SDL_RenderPresent(renderer_);
}
