// Fuzz target: a scenario script run by the headless runner against the shipped game, on a fresh
// data folder each time. Scripts come from bots and outside checks, so any text must end in an
// exit code (a script error at worst), never a signal or undefined behaviour. Only the first
// lines are played, from the main menu, at four frames a second: a fault shows within a few
// commands, and the game time a script waits for only slows the fuzzer down.

#include "app/runner/GameApp.h"
#include "app/runner/ScenarioRunner.h"
#include "fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr std::size_t kMaxLines = 40;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzScratch scratch("scenario");
    std::vector<std::string> lines;
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; lines.size() < kMaxLines && std::getline(text, line);) {
        lines.push_back(line);
    }

    GameAppSettings settings;
    settings.assetsDirectory = FuzzScratch::Assets();
    settings.dataDirectory = scratch.FreshFolder("data");
    settings.firstScene = "MainMenu";
    settings.frameStep = 0.25;
    GameApp app(settings);
    std::string error;
    if (app.Boot(error)) {
        std::ostringstream out;
        std::ostringstream err;
        ScenarioRunner runner(app, out, err);
        runner.Run(lines, "fuzzed.scn");
    }
    app.Close();
    FuzzScratch::ForgetLog();
    return 0;
}
