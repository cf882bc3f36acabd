// Which program the window opens links with: the desktop config's (xdg-open as shipped), or the
// one --link-opener names; and a run booted with it hands links to that program.

#include "app/runner/LinkOpenerSetting.h"

#include "app/runner/GameApp.h"
#include "tests/support/ScenarioHarness.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <thread>

namespace {

// With `error` null a row must resolve to `command`. Otherwise the reported error must contain
// `error`, and the row's `command` goes unread because the result must then be empty.
struct OpenerCase {
    const char* name;
    const char* config; // assets/config/desktop.json; nullptr: the shipped one
    std::optional<std::string> option;
    std::vector<std::string> command;
    const char* error; // part of the error, or nullptr when it resolves
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name for a failing case
// instead of dumping the struct's bytes.
void PrintTo(const OpenerCase& c, std::ostream* out) {
    *out << c.name;
}

class LinkOpenerSettingTest : public ::testing::TestWithParam<OpenerCase> {
protected:
    ScenarioHarness harness_{"link-opener"};
};

TEST_P(LinkOpenerSettingTest, ResolvesTheOpenerForThisStart) {
    const OpenerCase& c = GetParam();
    // The override has to be in the assets directory before Resolve is called, because that
    // directory is the only way the config reaches it.
    if (c.config != nullptr) {
        harness_.Write("assets/config/desktop.json", c.config);
    }
    // Starts filled so that a Resolve which leaves its output alone cannot pass: the failing rows
    // and the empty-option row expect an empty list, the others a replaced one.
    std::vector<std::string> command{"left over"};
    std::string error;
    const bool resolved = LinkOpenerSetting::Resolve(harness_.root() / "assets", c.option, command, error);
    if (c.error == nullptr) {
        EXPECT_TRUE(resolved) << error;
        EXPECT_EQ(command, c.command);
    } else {
        EXPECT_FALSE(resolved);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(command.empty());
    }
}

// An absent option and an empty one differ: nullopt falls back to the config's list, while ""
// resolves to an empty command. The text "{ broken" appears twice on purpose: with an option it
// does no harm, without one it is an error.
INSTANTIATE_TEST_SUITE_P(
    Settings, LinkOpenerSettingTest,
    ::testing::Values(
        OpenerCase{"ShippedConfigOpensWithXdgOpen", nullptr, std::nullopt, {"xdg-open"}, nullptr},
        OpenerCase{"ConfigWithLeadingArguments",
                   R"({"linkOpener": ["gio", "open"]})",
                   std::nullopt,
                   {"gio", "open"},
                   nullptr},
        OpenerCase{"OptionReplacesTheConfig", nullptr, "firefox", {"firefox"}, nullptr},
        OpenerCase{"EmptyOptionOnlyRecords", nullptr, "", {}, nullptr},
        OpenerCase{"OptionNeedsNoConfig", "{ broken", "firefox", {"firefox"}, nullptr},
        OpenerCase{"MalformedConfig", "{ broken", std::nullopt, {}, "linkOpener must be a list"},
        OpenerCase{"OpenerIsNotAList",
                   R"({"linkOpener": "xdg-open"})",
                   std::nullopt,
                   {},
                   "linkOpener must be a list"},
        OpenerCase{"EmptyProgramName", R"({"linkOpener": [""]})", std::nullopt, {}, "non-empty texts"}),
    [](const ::testing::TestParamInfo<OpenerCase>& info) { return std::string(info.param.name); });

TEST(LinkOpenerBootTest, ARunBootedWithAnOpenerHandsItEachLink) {
    ScenarioHarness harness{"link-opener-boot"};
    harness.Scenes({{"Start", kSquareScene}});
    const std::filesystem::path opener = harness.root() / "opener.sh";
    const std::filesystem::path opened = harness.root() / "opened.txt";
    // The script writes under a .part name and renames it afterwards, so opened.txt appears only
    // with its line complete. The loop below waits for the file to exist and could otherwise read
    // it half written.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << opened.string() << ".part' && mv '"
                          << opened.string() << ".part' '" << opened.string() << "'\n";
    // A file made through ofstream is not executable, and the opener is started as a program.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

    GameAppSettings settings;
    settings.assetsDirectory = harness.root() / "assets";
    settings.dataDirectory = harness.root() / "data";
    settings.linkOpener = {opener.string()};
    GameApp app(settings);
    std::string error;
    ASSERT_TRUE(app.Boot(error)) << error;
    ASSERT_TRUE(app.device().OpenURL("https://sandline.example/rate"));
    // The script may still be running when OpenURL returns. The wait is at most 500 rounds of 10
    // ms, about 5 seconds; if the file never appears, `line` stays empty and the comparison fails.
    for (int i = 0; i < 500 && !std::filesystem::exists(opened); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(opened);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "https://sandline.example/rate");
}

} // namespace
