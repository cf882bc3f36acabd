// The headless screen: --size lays the run out from its first line, and a screenshot of another
// size leaves the run's screen as it was.

#include "app/runner/CommandLine.h"
#include "app/runner/HeadlessRun.h"
#include "tests/support/ScenarioHarness.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs one script headless per test and keeps its output for an exact comparison.
class HeadlessScreenTest : public ::testing::Test {
protected:
    // Output is appended to out_ and err_, so a second run in one test would add to the first
    // one's text.
    int Run(const std::string& script, const std::vector<std::string>& extra) {
        harness_.Scenes({{"Start", kSquareScene}});
        harness_.Write("test.scn", script);
        std::vector<std::string> arguments{"--headless",
                                           "--script",
                                           (harness_.root() / "test.scn").string(),
                                           "--assets",
                                           (harness_.root() / "assets").string(),
                                           "--data-dir",
                                           (harness_.root() / "data").string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        CommandLine options;
        std::string error;
        EXPECT_TRUE(CommandLine::Parse(arguments, options, error)) << error;
        return HeadlessRun(options, out_, err_);
    }
    ScenarioHarness harness_{"headless-screen"};
    std::ostringstream out_;
    std::ostringstream err_;
};

// The printed rectangle is x, y, width, height: 380 + 200 / 2 = 480 and 170 + 200 / 2 = 270, the
// centre of 960x540.
TEST_F(HeadlessScreenTest, TheSizeLaysTheRunOutBeforeItsFirstFrame) {
    ASSERT_EQ(
        Run("print Screen.width\nprint Screen.height\nprint @/Ui/Square.screenRect\n", {"--size", "960x540"}),
        0)
        << err_.str();
    // Half the reference resolution: the canvas scales by 0.5 and the square sits in the middle.
    EXPECT_EQ(out_.str(), "960\n540\n[380.0,170.0,200.0,200.0]\n");
}

// No size is passed, so the width comes from the default.
TEST_F(HeadlessScreenTest, WithoutASizeTheScreenKeepsTheEngineDefault) {
    ASSERT_EQ(Run("print Screen.width\n", {}), 0) << err_.str();
    EXPECT_EQ(out_.str(), "1920\n");
}

#ifdef SANDLINE_HAS_FRONTEND
// If the screenshot's 320x180 stayed in force, the width would print as 320 and the square would
// shrink. The values must equal those of a 960x540 run without a screenshot.
TEST_F(HeadlessScreenTest, AScreenshotOfAnotherSizeLeavesTheRunsScreenAsItWas) {
    const std::string file = (harness_.root() / "small.png").string();
    ASSERT_EQ(
        Run("frames 1\nscreenshot " + file + " 320x180\nprint Screen.width\nprint @/Ui/Square.screenRect\n",
            {"--size", "960x540"}),
        0)
        << err_.str();
    EXPECT_EQ(out_.str(), "960\n[380.0,170.0,200.0,200.0]\n");
}
#endif

} // namespace
