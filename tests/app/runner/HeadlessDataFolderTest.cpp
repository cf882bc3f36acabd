// Where a headless run keeps its data: a named folder when --data-dir is given, otherwise a
// fresh scratch folder of its own, so a script never touches a player's progress. The log file
// in it marks each start and times each line.

#include "app/runner/CommandLine.h"
#include "app/runner/HeadlessRun.h"
#include "tests/support/LogFileLine.h"
#include "tests/support/ScenarioHarness.h"
#include "tests/support/ScopedVariable.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the headless program in-process with its environment pointed into a scratch folder. Member
// order matters: the paths are built from harness_, and the scoped variables from the paths, so
// each must be declared after what it uses.
class HeadlessDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_.Scenes({{"Start", kSquareScene}});
        harness_.Write("test.scn", "frames 2\n");
        // Both folders must exist before a run, since the tests later call is_empty on them and
        // that throws for a missing path.
        std::filesystem::create_directories(home_);
        std::filesystem::create_directories(temp_);
    }
    // Parses real command-line arguments and checks for exit code 0 itself, so callers can ignore
    // the result. Without `--data-dir` among the extras the run has to choose its own folder.
    int Run(std::vector<std::string> extra) {
        std::vector<std::string> arguments{"--headless", "--script", (harness_.root() / "test.scn").string(),
                                           "--assets", (harness_.root() / "assets").string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        CommandLine options;
        std::string error;
        EXPECT_TRUE(CommandLine::Parse(arguments, options, error)) << error;
        std::ostringstream out, err;
        const int code = HeadlessRun(options, out, err);
        EXPECT_EQ(code, 0) << err.str();
        return code;
    }
    // Returns the folder from the first matching Info record, or an empty string if the run
    // announced none. A later run's folder is found only if the history no longer holds an earlier
    // run's line.
    static std::string LoggedFolder() {
        const std::string prefix = "no --data-dir: this run keeps its data in ";
        for (const LogRecord& record : Log::History()) {
            // rfind with position 0 tests only whether the message starts with the prefix.
            if (record.level == LogLevel::Info && record.message.rfind(prefix, 0) == 0) {
                return record.message.substr(prefix.size());
            }
        }
        return "";
    }
    ScenarioHarness harness_{"headless-data"};
    // HOME, XDG_DATA_HOME and TMPDIR point into the scratch folder for the test.
    std::filesystem::path home_ = harness_.root() / "home";
    std::filesystem::path temp_ = harness_.root() / "tmp";
    ScopedVariable homeVariable_{"HOME", home_.string()};
    ScopedVariable dataVariable_{"XDG_DATA_HOME", (home_ / ".local" / "share").string()};
    ScopedVariable tempVariable_{"TMPDIR", temp_.string()};
};

TEST_F(HeadlessDataFolderTest, WithoutADataFolderEachRunGetsAFreshOneAndSaysWhich) {
    Run({});
    const std::string first = LoggedFolder();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(std::filesystem::path(first).parent_path(), temp_);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(first) / "sandline.log"));
    Run({});
    const std::string second = LoggedFolder();
    EXPECT_NE(second, first);
    // XDG_DATA_HOME lies inside home_, so this one check covers both variables.
    EXPECT_TRUE(std::filesystem::is_empty(home_)) << "the player's folders stay untouched";
}

// Two runs share the folder, so the second must append to the log: both start lines are expected
// in it.
TEST_F(HeadlessDataFolderTest, ANamedDataFolderIsUsedAndTheLogMarksEachStartAndTimesEachLine) {
    const std::filesystem::path data = harness_.root() / "data";
    Run({"--data-dir", data.string()});
    EXPECT_EQ(LoggedFolder(), "");
    Run({"--data-dir", data.string(), "--seed", "7"});
    std::ifstream log(data / "sandline.log");
    std::vector<std::string> starts;
    const std::string mark = "--- sandline " SANDLINE_VERSION " started ";
    for (std::string line; std::getline(log, line);) {
        // A line is either a start mark or a timed line whose text begins with "["; anything else
        // fails and is shown.
        if (line.rfind(mark, 0) == 0) {
            starts.push_back(line);
        } else {
            const std::optional<LogFileLine> timed = LogFileLine::Parse(line);
            EXPECT_TRUE(timed && timed->text.rfind("[", 0) == 0) << line;
        }
    }
    // An ASSERT, because the checks below index starts[0] and starts[1].
    ASSERT_EQ(starts.size(), 2u);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Skips the mark and reads the date and time after it; 6 means that all six numbers were
    // converted.
    EXPECT_EQ(std::sscanf(starts[0].c_str() + mark.size(), "%4d-%2d-%2d %2d:%2d:%2d UTC: ", &year, &month,
                          &day, &hour, &minute, &second),
              6)
        << starts[0];
    EXPECT_GE(year, 2024) << starts[0];
    // The start line also records the arguments, so the seed given only to the second run appears
    // in the second mark.
    EXPECT_NE(starts[1].find("--headless --script"), std::string::npos) << starts[1];
    EXPECT_NE(starts[1].find("--seed 7"), std::string::npos) << starts[1];
    EXPECT_TRUE(std::filesystem::is_empty(temp_)) << "a named folder needs no scratch one";
}

} // namespace
