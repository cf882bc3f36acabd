// The CPU time of drawing one frame through SDL's renderer. The shipped Gameplay scene in stunt
// mode, a few seconds into a race, at 1280x720, 1920x1080 and 2560x1440: in SDL's software renderer
// on a surface (headless screenshots) and in a window with the accelerated driver (the game; it
// skips with a message when there is no display). Also a synthetic race-like frame (~300 shapes
// under a turned camera, or an upright one, and a HUD of buttons and texts) in software.

#ifdef SANDLINE_HAS_FRONTEND

#include "app/runner/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendServices.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/SoftwarePicture.h"
#include "game/GameTypes.h"
#include "game/shell/ModeManager.h"
#include "game/shell/SharedPref.h"
#include "sdk/SdkServices.h"
#include "sdk/vehicle/Autopilot.h"
#include "sdk/vehicle/AutopilotRoute.h"
#include "sdk/vehicle/CarController.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The stunt frames: from twelve seconds after the race loads (the countdown over, the car under
// way), 90 frames a tenth of a second apart.
constexpr int kRaceStartFrames = 12 * 60;
constexpr int kFramesBetween = 6;
constexpr int kMeasuredFrames = 90;

void BuildRace(int shapes, bool turned = true) {
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().SetLocalPosition({0, 40, 0});
    eye.transform().SetLocalRotation(glm::angleAxis(turned ? 0.4f : 0.0f, glm::vec3(0, 1, 0)));
    eye.AddComponent<Camera>().orthographicSize = 28;
    for (int i = 0; i < shapes; ++i) {
        GameObject& object = GameObject::Create("Shape" + std::to_string(i));
        const float angle = static_cast<float>(i) * 0.37f;
        const float radius = 6.0f + static_cast<float>(i % 40);
        object.transform().SetLocalPosition({std::cos(angle) * radius, 0, std::sin(angle) * radius});
        object.transform().SetLocalRotation(glm::angleAxis(angle, glm::vec3(0, 1, 0)));
        ShapeRenderer& shape = object.AddComponent<ShapeRenderer>();
        shape.shape = static_cast<ShapeRenderer::Shape>(i % 5);
        shape.size = {1.5f + static_cast<float>(i % 3), 3.0f};
        shape.cornerRadius = 0.4f;
        shape.ringWidth = 0.4f;
        shape.points = {{-1, -1.5f}, {1, -1.5f}, {1.4f, 1.0f}, {0, 1.8f}, {-1.4f, 1.0f}};
        shape.color = {0.2f + 0.002f * static_cast<float>(i), 0.5f, 0.8f, 1};
        shape.outlineWidth = i % 2 == 0 ? 0.12f : 0.0f;
        shape.layer = i % 3;
    }
    GameObject& hud = GameObject::Create("Hud");
    hud.AddComponent<RectTransform>();
    hud.AddComponent<Canvas>();
    for (int i = 0; i < 8; ++i) {
        GameObject& button = GameObject::Create("Button" + std::to_string(i), hud.transform());
        RectTransform& rect = button.AddComponent<RectTransform>();
        rect.anchoredPosition = {-800.0f + 220.0f * static_cast<float>(i), -460};
        rect.sizeDelta = {200, 90};
        Image& image = button.AddComponent<Image>();
        image.sprite = "rounded";
        image.color = {0.95f, 0.45f, 0.15f, 1};
        button.AddComponent<Button>().targetGraphic = Ref<Graphic>(image);
        GameObject& label = GameObject::Create("Label", button.transform());
        RectTransform& labelRect = label.AddComponent<RectTransform>();
        labelRect.SetAnchors({0, 0}, {1, 1});
        labelRect.sizeDelta = {0, 0};
        Text& text = label.AddComponent<Text>();
        text.SetText("Nitro " + std::to_string(i));
        text.fontSize = 36;
        text.alignment = TextAnchor::MiddleCenter;
    }
    GameObject& score = GameObject::Create("Score", hud.transform());
    RectTransform& scoreRect = score.AddComponent<RectTransform>();
    scoreRect.anchoredPosition = {0, 470};
    scoreRect.sizeDelta = {1200, 100};
    Text& text = score.AddComponent<Text>();
    text.SetText("<b>DRIFT</b> <color=#ffd24a>x4</color>  12 480 pts");
    text.fontSize = 64;
    text.alignment = TextAnchor::MiddleCenter;
}

void RenderRaceFrame(benchmark::State& state, bool turned) {
    Log::SetStderrSink(false);
    Engine engine{EngineSettings{}};
    SdkServices::Install(engine);
    FrontendServices::Install(engine);
    Screen::SetResolution(1280, 720);
    RegisterGameTypes();
    BuildRace(static_cast<int>(state.range(0)), turned);
    engine.Step();
    SoftwarePicture picture;
    std::string error;
    if (!picture.Create(1280, 720, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    FrameRenderer renderer(picture.renderer());
    renderer.Render(engine); // glyphs cached, as after the first frame in the window
    for (auto _ : state) {
        renderer.Render(engine);
        SDL_RenderFlush(picture.renderer());
    }
    state.counters["shapes"] = static_cast<double>(renderer.shapesDrawn());
}

void BM_RenderRaceFrame(benchmark::State& state) {
    RenderRaceFrame(state, true);
}
// The same with the camera upright, as the race's chase camera is: the ground shows as copies.
void BM_RenderUprightRaceFrame(benchmark::State& state) {
    RenderRaceFrame(state, false);
}

// A window for the accelerated path, opened once for every window benchmark.
class BenchWindow {
public:
    static BenchWindow& Get() {
        static BenchWindow window;
        return window;
    }
    SDL_Renderer* renderer() const { return renderer_; }
    const std::string& problem() const { return problem_; }

private:
    BenchWindow() {
        const char* driver = nullptr;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            driver = SDL_GetCurrentVideoDriver();
        }
        if (driver == nullptr || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) {
            problem_ = "no display: the window path is not measured (run under X or Xvfb)";
            return;
        }
        window_ = SDL_CreateWindow("bench", 0, 0, 2560, 1440, SDL_WINDOW_HIDDEN);
        renderer_ = window_ != nullptr ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (renderer_ == nullptr) {
            problem_ = std::string("no accelerated renderer: ") + SDL_GetError();
        }
    }
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string problem_;
};

// The player's car (tagged "Car") and the race's autopilot route in the loaded scenes.
template <class T>
T* FindInScenes(Engine& engine, bool playerCar) {
    T* found = nullptr;
    engine.scenes().ForEachLoadedScene([&](const Scene& scene) {
        for (const auto& root : scene.RootObjects()) {
            std::vector<Component*> components;
            CollectInTree<Component>(*root, components);
            for (Component* component : components) {
                auto* match = dynamic_cast<T*>(component);
                if (found == nullptr && match != nullptr && component->enabled() &&
                    (!playerCar || component->CompareTag("Car"))) {
                    found = match;
                }
            }
        }
    });
    return found;
}

// The shipped stunt course in a race (the intro already seen), the player's car on the autopilot
// so the frames show what a race does: the car under way, drifting through the turns with its
// dust, the rival and the scenery along the course.
bool BootStuntCourse(GameApp& app, const GameAppSettings& settings, std::unique_ptr<Autopilot>& driver,
                     std::string& error) {
    std::filesystem::remove_all(settings.dataDirectory);
    if (!app.Boot(error)) {
        return false;
    }
    PlayerPrefs::SetString(Varek::SharedPref::StuntIntroDisplayed, "true");
    Varek::ModeManager::currentmode = Varek::GameModes::StuntDrift;
    if (!app.Launch(error)) {
        return false;
    }
    Engine& engine = app.engine();
    CarController* car = nullptr;
    for (int frame = 0; frame < 5 * 60 && car == nullptr; ++frame) {
        engine.RunFrames(1); // the scene and its car arrive over the first frames
        car = FindInScenes<CarController>(engine, true);
    }
    if (car == nullptr) {
        error = "the stunt course has no player car";
        return false;
    }
    driver = std::make_unique<Autopilot>(*car, [&engine] {
        AutopilotRoute* route = FindInScenes<AutopilotRoute>(engine, false);
        return route != nullptr ? route->NextAutopilotTarget() : std::nullopt;
    });
    driver->Engage();
    engine.RunFrames(kRaceStartFrames);
    return true;
}

GameAppSettings StuntSettings(int width, int height) {
    GameAppSettings settings;
    settings.assetsDirectory = GameApp::DefaultAssetsDirectory();
    settings.dataDirectory = std::filesystem::temp_directory_path() / "sandline-bench-stunt";
    settings.firstScene = "Gameplay";
    settings.screenWidth = width;
    settings.screenHeight = height;
    return settings;
}

void RenderStuntCourse(benchmark::State& state, bool window) {
    Log::SetStderrSink(false);
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    SoftwarePicture picture;
    SDL_Renderer* target = nullptr;
    std::string error;
    if (window) {
        target = BenchWindow::Get().renderer();
        if (target == nullptr) {
            state.SkipWithError(BenchWindow::Get().problem().c_str());
            return;
        }
    } else if (picture.Create(width, height, error)) {
        target = picture.renderer();
    } else {
        state.SkipWithError(error.c_str());
        return;
    }
    const GameAppSettings settings = StuntSettings(width, height);
    GameApp app(settings);
    std::unique_ptr<Autopilot> driver;
    if (!BootStuntCourse(app, settings, driver, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Screen::SetResolution(width, height);
    FrameRenderer renderer(target);
    renderer.Render(app.engine());
    // Each measured frame is a tenth of a second of racing after the one before, so a run averages
    // the same stretch of the course every time (the iterations are fixed).
    for (auto _ : state) {
        state.PauseTiming();
        app.engine().RunFrames(kFramesBetween);
        state.ResumeTiming();
        renderer.Render(app.engine());
        SDL_RenderFlush(target); // the work SDL queued is part of the frame
    }
    state.counters["shapes"] = static_cast<double>(renderer.shapesDrawn());
    driver.reset();
    app.Close();
    std::filesystem::remove_all(settings.dataDirectory);
}

void BM_StuntFrameSoftware(benchmark::State& state) {
    RenderStuntCourse(state, false);
}
void BM_StuntFrameWindow(benchmark::State& state) {
    RenderStuntCourse(state, true);
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"w", "h"})->Args({1280, 720})->Args({1920, 1080})->Args({2560, 1440});
    bench->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);
}
BENCHMARK(BM_StuntFrameSoftware)->Apply(Sizes);
BENCHMARK(BM_StuntFrameWindow)->Apply(Sizes);

BENCHMARK(BM_RenderRaceFrame)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderUprightRaceFrame)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

#endif
