// The game as a player installs and starts it: the real binary, `--version`, and a scratch
// install (DESTDIR) whose binary finds the assets installed beside it.

#include "tests/support/CommandRun.h"
#include "tests/support/ScratchPath.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// Quoted because it is pasted into command strings, where a build path with a space would
// otherwise split into several words.
const std::string kBinary = ShellQuoted(SANDLINE_BINARY);

TEST(SandlineBinaryTest, VersionPrintsTheProjectVersionAndHelpOffersIt) {
    const CommandRun version = RunCommand(kBinary + " --version 2>&1");
    EXPECT_EQ(version.exitCode, 0);
    // Compares the whole output, and with 2>&1 that includes stderr, so one stray warning fails
    // the test.
    EXPECT_EQ(version.output, "sandline " SANDLINE_VERSION "\n");
    const CommandRun help = RunCommand(kBinary + " --help 2>&1");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--version"), std::string::npos) << help.output;
}

TEST(SandlineBinaryTest, AMissingAssetsFolderIsOneErrorLineAndExitCodeTwo) {
    const std::filesystem::path data = ScratchPath("no-assets");
    const CommandRun run = RunCommand(kBinary + " --headless --script - --assets /nonexistent/sandline" +
                                      " --data-dir " + ShellQuoted(data.string()) + " </dev/null 2>&1");
    std::filesystem::remove_all(data);
    EXPECT_EQ(run.exitCode, 2);
    // The first newline must also be the last character. Empty output satisfies this too, since
    // size() - 1 then wraps to npos, so the text check after it is what rules out silence.
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output; // exactly one line
    EXPECT_NE(run.output.find("no game assets in /nonexistent/sandline"), std::string::npos) << run.output;
}

// Empties the scratch root before and after each test, so leftovers of an aborted run cannot pass
// for installed files. DESTDIR goes in front of the prefix, which puts /opt/sandline-test under
// root_/dest.
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::remove_all(root_); }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_ = ScratchPath("install");
    // Built from root_, so it has to be declared after it.
    std::filesystem::path prefix_ = root_ / "dest" / "opt" / "sandline-test";
};

TEST_F(InstallTest, TheInstalledGameFindsItsOwnAssetsAndRunsHeadless) {
    const CommandRun install =
        RunCommand("DESTDIR=" + ShellQuoted((root_ / "dest").string()) + " " + ShellQuoted(SANDLINE_CMAKE) +
                   " --install " + ShellQuoted(SANDLINE_BUILD_DIR) + " --prefix /opt/sandline-test 2>&1");
    ASSERT_EQ(install.exitCode, 0) << install.output;

    const std::filesystem::path binary = prefix_ / "bin" / "sandline";
    const std::filesystem::path assets = prefix_ / "share" / "sandline";
    for (const std::filesystem::path& file :
         {binary, assets / "scenes" / "build.json", assets / "config" / "desktop.json",
          prefix_ / "share" / "icons" / "hicolor" / "scalable" / "apps" / "sandline.svg"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }
    EXPECT_FALSE(std::filesystem::exists(assets / "desktop")) << "the desktop entry's sources stay out";
    std::ifstream entry(prefix_ / "share" / "applications" / "sandline.desktop");
    const std::string entryText{std::istreambuf_iterator<char>(entry), {}};
    // The entry must name the final prefix, without the DESTDIR part; the newlines on both sides
    // make it a match of the whole line.
    EXPECT_NE(entryText.find("\nExec=/opt/sandline-test/bin/sandline\n"), std::string::npos) << entryText;
    EXPECT_NE(entryText.find("\nIcon=sandline\n"), std::string::npos) << entryText;

    // The installed binary names the installed assets as its default, not the source tree's.
    const CommandRun help = RunCommand("env -u SANDLINE_ASSETS " + ShellQuoted(binary.string()) + " --help");
    // Here the DESTDIR part is expected, so the default must follow where the binary really sits.
    // SANDLINE_ASSETS is unset so that the caller's environment cannot supply the path.
    EXPECT_NE(help.output.find("(default: " + assets.string() + ")"), std::string::npos) << help.output;

    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // game starts.
    std::ofstream(root_ / "tiny.scn") << "frames 3\nexpect scene Splash\nprint Screen.width\n";
    const CommandRun run = RunCommand("env -u SANDLINE_ASSETS " + ShellQuoted(binary.string()) +
                                      " --headless --script " + ShellQuoted((root_ / "tiny.scn").string()) +
                                      " --data-dir " + ShellQuoted((root_ / "data").string()) + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("1920\n"), std::string::npos) << run.output;
}

} // namespace
