// What opening the Gameplay scene costs: its file and prefabs read and checked, and the scene
// built, as a load from the menu does (the previous Gameplay scene is replaced each time).

#include "app/runner/GameApp.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

void GameplaySceneLoad(benchmark::State& state) {
    Log::SetStderrSink(false);
    GameAppSettings settings;
    settings.assetsDirectory = GameApp::DefaultAssetsDirectory();
    settings.dataDirectory = std::filesystem::temp_directory_path() / "sandline-bench-scene-load";
    GameApp app(settings);
    std::string error;
    if (!app.Boot(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (!app.engine().scenes().LoadSceneNow("Gameplay")) {
            state.SkipWithError("the Gameplay scene does not load");
            break;
        }
        Log::ClearHistory();
    }
    app.Close();
    std::filesystem::remove_all(settings.dataDirectory);
}

BENCHMARK(GameplaySceneLoad)->Unit(benchmark::kMillisecond);

} // namespace
