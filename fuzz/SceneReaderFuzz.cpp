// Fuzz target: a scene file, read, checked and built as a load of the shipped game does, with the
// shipped prefab folder, so instances of real prefabs and their overrides are reached. Every
// input must end in a loaded scene or an error line; anything else is a fault the fuzzer reports.

#include "app/runner/GameApp.h"
#include "engine/sceneio/JsonSceneSource.h"
#include "fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr const char* kScene = "FuzzedScene";

struct SceneFuzzer {
    FuzzScratch scratch{"scene"};
    std::filesystem::path file = scratch.Write("FuzzedScene.json", nullptr, 0);
    std::unique_ptr<GameApp> app;

    SceneFuzzer() {
        GameAppSettings settings;
        settings.assetsDirectory = FuzzScratch::Assets();
        settings.dataDirectory = scratch.FreshFolder("data");
        app = std::make_unique<GameApp>(settings);
        std::string error;
        if (!app->Boot(error)) {
            std::fprintf(stderr, "scene fuzzer: cannot boot the game: %s\n", error.c_str());
            std::abort();
        }
        app->engine().scenes().AddScene(
            kScene, std::make_unique<JsonSceneSource>(kScene, file, FuzzScratch::Assets() / "prefabs"));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SceneFuzzer fuzzer;
    fuzzer.scratch.Write("FuzzedScene.json", data, size);
    fuzzer.app->engine().scenes().LoadSceneNow(kScene);
    FuzzScratch::ForgetLog();
    return 0;
}
