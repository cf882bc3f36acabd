// The layer check run by CI and `make test`, tried on scratch trees with one include each.

#include "tests/support/CommandRun.h"
#include "tests/support/ScratchPath.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// The folder above the tests, which holds the script and is itself checked further down. The tests
// path must not end in a slash, or parent_path would give back the tests folder itself.
const std::filesystem::path kSourceRoot = std::filesystem::path(SANDLINE_TESTS_DIR).parent_path();

// Both paths are quoted for the shell, so spaces in them do no harm. Errors are folded into normal
// output, which lets one string show everything that the script has printed.
CommandRun CheckLayers(const std::filesystem::path& root) {
    return RunCommand(ShellQuoted((kSourceRoot / "scripts" / "check-layers.sh").string()) + " " +
                      ShellQuoted(root.string()) + " 2>&1");
}

struct LayerCase {
    const char* name;
    const char* file;     // relative to the scratch tree
    const char* contents; // the offending include, if any, is on line 3
    bool passes;
};

void PrintTo(const LayerCase& c, std::ostream* out) {
    *out << c.name;
}

class CheckLayersTest : public ::testing::TestWithParam<LayerCase> {
protected:
    // Deletes the whole scratch tree after each case, so one case's file cannot sway the next.
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_ = ScratchPath("layers");
};

TEST_P(CheckLayersTest, JudgesEachIncludeByTheLayersItsFileMayUse) {
    const LayerCase& c = GetParam();
    const std::filesystem::path file = root_ / c.file;
    std::filesystem::create_directories(file.parent_path());
    // Every layer holds a harmless file, so an empty folder is never what makes a case pass.
    for (const char* layer : {"engine", "sdk", "game", "frontend", "app"}) {
        std::filesystem::create_directories(root_ / layer);
        std::ofstream(root_ / layer / "Plain.h") << "#pragma once\n#include <vector>\n";
    }
    // Written last, next to the plain files. The stream is a temporary that closes here, so the
    // script finds the full contents.
    std::ofstream(file) << c.contents;

    const CommandRun run = CheckLayers(root_);
    if (c.passes) {
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // A pass is silent: the script may print nothing at all, not even a summary.
        EXPECT_EQ(run.output, "");
    } else {
        EXPECT_EQ(run.exitCode, 1) << run.output;
        // The report must give the file and the line, for example "engine/core/Thing.h:3:". It may
        // stand anywhere in the output, so a longer path in front of it also matches.
        EXPECT_NE(run.output.find(std::string(c.file) + ":3:"), std::string::npos) << run.output;
    }
}

// The failing rows each reach from a layer into one it may not use, once with angle brackets and
// extra spaces around the hash. In the first passing row the frontend include stands inside a
// comment, which must not count, while the last shows that the app may include from the layers
// below it.
INSTANTIATE_TEST_SUITE_P(
    Includes, CheckLayersTest,
    ::testing::Values(LayerCase{"EngineIncludesGame", "engine/core/Thing.h",
                                "#pragma once\n\n#include \"game/shell/X.h\"\n", false},
                      LayerCase{"EngineIncludesSdk", "engine/core/Thing.cpp",
                                "#include <vector>\n\n#include \"sdk/vehicle/Y.h\"\n", false},
                      LayerCase{"SdkIncludesFrontend", "sdk/vehicle/Car.cpp",
                                "//\n\n#include \"frontend/render/Z.h\"\n", false},
                      LayerCase{"GameIncludesAppWithAngleBracketsAndSpaces", "game/race/Race.cpp",
                                "//\n\n  #  include <app/runner/Runner.h>\n", false},
                      LayerCase{"FrontendIncludesApp", "frontend/Window.cpp",
                                "//\n\n#include \"app/runner/GameApp.h\"\n", false},
                      LayerCase{"DownwardIncludesAndMentionsInCommentsPass", "game/race/Race.cpp",
                                "#include \"engine/core/Component.h\"\n#include \"sdk/vehicle/Car.h\"\n"
                                "// not an include: #include \"frontend/x.h\"\n",
                                true},
                      LayerCase{"TheAppMayUseEverything", "app/runner/Runner.cpp",
                                "#include \"frontend/Window.h\"\n#include \"game/GameTypes.h\"\n#include "
                                "\"engine/core/Engine.h\"\n",
                                true}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

// Runs the same check on the real sources, so a forbidden include anywhere in them fails this test
// and its output names the place.
TEST(CheckLayersTreeTest, TheSourceTreeKeepsItsLayers) {
    const CommandRun run = CheckLayers(kSourceRoot);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// Exit code 2 keeps a wrong path apart from a broken layer rule, which gives 1, and from a pass,
// which gives 0. A mistyped folder can then not look like a tree without violations.
TEST(CheckLayersTreeTest, AMissingFolderIsAnErrorOfItsOwn) {
    const CommandRun run = CheckLayers(kSourceRoot / "no-such-folder");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("no such folder"), std::string::npos) << run.output;
}

} // namespace
