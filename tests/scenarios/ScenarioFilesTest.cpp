// Runs every scenario script in tests/scenarios against the game's real assets, each on a fresh
// data folder. A script passes when it exits 0, unless its first lines say otherwise with
// "# exit: N". A "# log-always" line keeps the log on as --log-always does, for scripts that read
// log lines written after the ad manager has switched the output off.

#include "tests/support/ShippedScenario.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::vector<std::string> ScenarioFiles() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SANDLINE_TESTS_DIR) / "scenarios")) {
        if (entry.path().extension() == ".scn") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ScenarioFileTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioFileTest, RunsToItsExpectedExitCode) {
    const std::filesystem::path script =
        std::filesystem::path(SANDLINE_TESTS_DIR) / "scenarios" / (GetParam() + ".scn");
    std::ifstream in(script);
    std::vector<std::string> lines;
    int expectedExit = 0;
    bool logAlways = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# exit: ", 0) == 0) {
            expectedExit = std::stoi(line.substr(8));
        }
        logAlways = logAlways || line == "# log-always";
        lines.push_back(line);
    }
    ShippedScenario run("sandline-scenario");
    EXPECT_EQ(run.Run(lines, script.filename().string(), logAlways), expectedExit) << run.output();
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioFileTest, ::testing::ValuesIn(ScenarioFiles()),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace
