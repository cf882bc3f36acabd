#pragma once
// ScenarioHarness: runs scenario scripts in-process against fixture scenes. It makes a scratch
// assets folder with the game's shipped config and audio and the test's own scenes, boots a
// GameApp on a fresh data folder for each run, and keeps what the run printed; error log lines
// are added to err() so a failure shows why.

#include "app/runner/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "tests/support/ScratchPath.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

/// One canvas (reference 1920x1080) with a blue 400x400 square ("Square") in its middle.
inline constexpr const char* kSquareScene = R"({ "objects": [
  { "name": "Ui", "components": [
      { "type": "RectTransform" }, { "type": "Canvas" } ],
    "children": [
      { "name": "Square", "components": [
          { "type": "RectTransform", "fields": { "sizeDelta": [400, 400] } },
          { "type": "Image", "fields": { "color": [0, 0, 1, 1] } } ] } ] } ] })";

class ScenarioHarness {
public:
    explicit ScenarioHarness(const std::string& name) : root_(ScratchPath(name)) {
        Log::Reset();
        Log::SetStderrSink(false);
        std::filesystem::remove_all(root_);
        const std::filesystem::path shipped = SANDLINE_TESTS_DIR "/../assets";
        for (const char* folder : {"config", "audio"}) {
            std::filesystem::create_directories(root_ / "assets" / folder);
            std::filesystem::copy(shipped / folder, root_ / "assets" / folder,
                                  std::filesystem::copy_options::recursive);
        }
        std::filesystem::create_directories(root_ / "assets" / "scenes");
    }
    ~ScenarioHarness() { std::filesystem::remove_all(root_); }
    ScenarioHarness(const ScenarioHarness&) = delete;
    ScenarioHarness& operator=(const ScenarioHarness&) = delete;

    /// Writes a file under the scratch folder (e.g. "assets/scenes/Start.json").
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative) << text;
    }
    /// The build list and one JSON file per scene, in order.
    void Scenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
        std::string list;
        for (const auto& [name, json] : scenes) {
            list += (list.empty() ? "\"" : ", \"") + name + "\"";
            Write("assets/scenes/" + name + ".json", json);
        }
        Write("assets/scenes/build.json", "{\"scenes\": [" + list + "]}");
    }

    int Run(const std::string& script, const std::string& firstScene = "") {
        out_.str("");
        err_.str("");
        GameAppSettings settings;
        settings.assetsDirectory = root_ / "assets";
        settings.dataDirectory = root_ / "data";
        settings.firstScene = firstScene;
        std::filesystem::remove_all(settings.dataDirectory);
        GameApp app(settings);
        std::string error;
        EXPECT_TRUE(app.Boot(error)) << error;
        int code = 2;
        {
            ScenarioRunner runner(app, out_, err_);
            std::vector<std::string> lines;
            std::istringstream in(script);
            for (std::string line; std::getline(in, line);) {
                lines.push_back(line);
            }
            code = runner.Run(lines, "test.scn");
        }
        for (const LogRecord& record : Log::History()) {
            if (record.level == LogLevel::Error) {
                err_ << Log::Format(record) << "\n";
            }
        }
        return code;
    }

    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::ostringstream out_;
    std::ostringstream err_;
};
