// How long the software renderer takes for one 1280x720 frame of a race: the dune ground, ~300
// shapes (track edges, props, cars, checkpoint rings) under a turned camera, tyre marks and a HUD
// of buttons and texts. Reported as time per frame.

#ifdef SANDLINE_HAS_FRONTEND

#include "app/runner/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
#include "frontend/render/GroundPainter.h"
#include "frontend/render/PixelCanvas.h"
#include "frontend/render/ViewTransform.h"
#include "game/GameTypes.h"
#include "game/shell/ModeManager.h"
#include "game/shell/SharedPref.h"
#include "sdk/SdkServices.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace {

void BuildRace(int shapes) {
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().localPosition = {0, 40, 0};
    eye.transform().localRotation = glm::angleAxis(0.4f, glm::vec3(0, 1, 0));
    eye.AddComponent<Camera>().orthographicSize = 28;
    for (int i = 0; i < shapes; ++i) {
        GameObject& object = GameObject::Create("Shape" + std::to_string(i));
        const float angle = static_cast<float>(i) * 0.37f;
        const float radius = 6.0f + static_cast<float>(i % 40);
        object.transform().localPosition = {std::cos(angle) * radius, 0, std::sin(angle) * radius};
        object.transform().localRotation = glm::angleAxis(angle, glm::vec3(0, 1, 0));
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

void BM_RenderRaceFrame(benchmark::State& state) {
    Log::SetStderrSink(false);
    Engine engine{EngineSettings{}};
    SdkServices::Install(engine);
    FrontendServices::Install(engine);
    Screen::SetResolution(1280, 720);
    RegisterGameTypes();
    BuildRace(static_cast<int>(state.range(0)));
    engine.Step();
    FrameRenderer renderer;
    std::vector<std::uint32_t> pixels(1280u * 720u);
    PixelCanvas canvas(pixels.data(), 1280, 720, 1280);
    renderer.Render(engine, canvas); // glyphs cached, as after the first frame in the window
    for (auto _ : state) {
        renderer.Render(engine, canvas);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["shapes"] = static_cast<double>(renderer.shapesDrawn());
}
void BM_PaintGroundOnly(benchmark::State& state) {
    Log::SetStderrSink(false);
    Engine engine{EngineSettings{}};
    GameObject::Create("Camera").AddComponent<Camera>().orthographicSize = 28;
    GroundPainter ground;
    std::vector<std::uint32_t> pixels(1280u * 720u);
    PixelCanvas canvas(pixels.data(), 1280, 720, 1280);
    const ViewTransform view = ViewTransform::From(Camera::main(), canvas.size());
    for (auto _ : state) {
        ground.Paint(canvas, view, FrameRenderer::kDefaultSand);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_PaintGroundOnly)->Unit(benchmark::kMillisecond);

// The shipped stunt course, a few seconds into a race (the intro already seen).
void BM_RenderStuntCourse(benchmark::State& state) {
    Log::SetStderrSink(false);
    GameAppSettings settings;
    settings.assetsDirectory = GameApp::DefaultAssetsDirectory();
    settings.dataDirectory = std::filesystem::temp_directory_path() / "sandline-bench-stunt";
    settings.firstScene = "Gameplay";
    settings.screenWidth = 1280;
    settings.screenHeight = 720;
    std::filesystem::remove_all(settings.dataDirectory);
    GameApp app(settings);
    std::string error;
    if (!app.Boot(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    PlayerPrefs::SetString(Varek::SharedPref::StuntIntroDisplayed, "true");
    Varek::ModeManager::currentmode = Varek::GameModes::StuntDrift;
    if (!app.Launch(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    app.engine().RunFrames(8 * 60);
    FrameRenderer renderer;
    std::vector<std::uint32_t> pixels(1280u * 720u);
    PixelCanvas canvas(pixels.data(), 1280, 720, 1280);
    renderer.Render(app.engine(), canvas);
    for (auto _ : state) {
        renderer.Render(app.engine(), canvas);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["shapes"] = static_cast<double>(renderer.shapesDrawn());
    app.Close();
    std::filesystem::remove_all(settings.dataDirectory);
}
BENCHMARK(BM_RenderStuntCourse)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RenderRaceFrame)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

#endif
