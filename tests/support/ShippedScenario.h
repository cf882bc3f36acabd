#pragma once
// ShippedScenario: runs a scenario script against the game's real assets on a fresh scratch data
// folder, in-process, and keeps what the run printed.
//
//   ShippedScenario run("sandline-scenario");
//   EXPECT_EQ(run.Run(lines, "first_launch.scn"), 0) << run.output();

#include "app/runner/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "tests/support/ScratchPath.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

class ShippedScenario {
public:
    explicit ShippedScenario(const std::string& folderName) : folder_(ScratchPath(folderName)) {}
    ~ShippedScenario() { std::filesystem::remove_all(folder_); }
    ShippedScenario(const ShippedScenario&) = delete;
    ShippedScenario& operator=(const ShippedScenario&) = delete;

    /// The runner's exit code; 2 when the game does not boot (the reason is in output()).
    /// `logAlways` keeps the log on as --log-always does (the ad manager switches it off).
    int Run(const std::vector<std::string>& lines, const std::string& name, bool logAlways = false) {
        Log::Reset();
        Log::SetStderrSink(false);
        Log::SetAlwaysOn(logAlways);
        GameAppSettings settings;
        settings.assetsDirectory = GameApp::DefaultAssetsDirectory();
        settings.dataDirectory = folder_;
        std::filesystem::remove_all(folder_);
        std::ostringstream out, err;
        int code = 2;
        {
            GameApp app(settings);
            std::string error;
            if (!app.Boot(error)) {
                output_ = error;
                return code;
            }
            ScenarioRunner runner(app, out, err);
            code = runner.Run(lines, name);
        }
        output_ = err.str() + out.str();
        return code;
    }
    const std::string& output() const { return output_; }

private:
    std::filesystem::path folder_;
    std::string output_;
};
