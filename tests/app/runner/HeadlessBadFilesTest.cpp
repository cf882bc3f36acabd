// A headless run given a script or settings it cannot use stops before the first frame with one
// line naming the file and what was wrong, and exit code 2: never a hang on a device, an empty
// run of a folder or an abort on a number out of range.

#include "app/runner/CommandLine.h"
#include "app/runner/HeadlessRun.h"
#include "tests/support/ScenarioHarness.h"

#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct BadFileCase {
    const char* name;
    const char* option; // the option naming the file, or "" for the shipped links.json
    const char* file;   // a path, or a text written to a file of the scratch folder
    bool written;
    const char* expected; // the error line after "sandline: <path>: "
};

void PrintTo(const BadFileCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kDeepConfig = std::string(100000, '[') + std::string(100000, ']');

class HeadlessBadFilesTest : public ::testing::TestWithParam<BadFileCase> {
protected:
    void SetUp() override {
        harness_.Scenes({{"Start", kSquareScene}});
        harness_.Write("test.scn", "frames 1\n");
    }
    ScenarioHarness harness_{"headless-bad-files"};
};

TEST_P(HeadlessBadFilesTest, StopsWithOneLineNamingTheFile) {
    const BadFileCase& c = GetParam();
    std::string path = c.file;
    if (c.written) {
        const std::string relative = *c.option != '\0' ? "bad.json" : "assets/config/links.json";
        harness_.Write(relative, c.file);
        path = (harness_.root() / relative).string();
    } else if (path.empty()) {
        path = harness_.root().string(); // a folder
    }
    std::vector<std::string> arguments{"--headless", "--assets", (harness_.root() / "assets").string(),
                                       "--data-dir", (harness_.root() / "data").string()};
    const std::string option = c.option;
    if (option != "--script") {
        arguments.insert(arguments.end(), {"--script", (harness_.root() / "test.scn").string()});
    }
    if (!option.empty()) {
        arguments.insert(arguments.end(), {option, path});
    }
    CommandLine options;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse(arguments, options, error)) << error;
    std::ostringstream out, err;
    EXPECT_EQ(HeadlessRun(options, out, err), 2);
    EXPECT_EQ(err.str(), "sandline: " + path + ": " + c.expected + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, HeadlessBadFilesTest,
    ::testing::Values(
        BadFileCase{"ScriptIsAFolder", "--script", "", false, "the script must be a file, not a directory"},
        BadFileCase{"ScriptIsADevice", "--script", "/dev/zero", false,
                    "the script must be a file, not a device"},
        BadFileCase{"SdkConfigIsAFolder", "--sdk-config", "", false,
                    "the SDK config must be a file, not a directory"},
        BadFileCase{"SdkConfigIsADevice", "--sdk-config", "/dev/zero", false,
                    "the SDK config must be a file, not a device"},
        BadFileCase{"SdkConfigNestedTooDeep", "--sdk-config", kDeepConfig.c_str(), true,
                    "malformed JSON at line 1, column 257: arrays and objects nested more than 256 deep"},
        BadFileCase{"SdkConfigNumberOutOfRange", "--sdk-config", "{\"ads\": {\"fill\": 1e999}}", true,
                    "malformed JSON at line 1, column 18: number overflow parsing '1e999'"},
        BadFileCase{"LinksNumberOutOfRange", "", "{\"RateUsLink\": 1e999}", true,
                    "malformed JSON at line 1, column 16: number overflow parsing '1e999'"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

} // namespace
