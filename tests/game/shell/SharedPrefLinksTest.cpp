/*
 * Checks how SharedPref::LoadLinks reads the link settings from a JSON file. Each broken file is
 * written to a scratch path, and the load must return false with an error that names the cause. A
 * last test loads the shipped settings.
 */
#include "game/shell/SharedPref.h"
#include "tests/support/ScratchPath.h"

#include <fstream>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using Varek::SharedPref;

struct LinksCase {
    const char* name;
    const char* text; // nullptr: no file at all
    // A part of the expected message; the test searches for it inside the full error.
    const char* error;
};

void PrintTo(const LinksCase& c, std::ostream* out) {
    *out << c.name;
}

class SharedPrefLinksTest : public ::testing::TestWithParam<LinksCase> {};

TEST_P(SharedPrefLinksTest, AMissingOrBrokenLinksFileIsAClearErrorNotAnEmptyLink) {
    const std::filesystem::path file = ScratchPath("sandline-links", ".json");
    // Clears any leftover, so the case without a text really has no file.
    std::filesystem::remove(file);
    if (GetParam().text != nullptr) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // LoadLinks reads it.
        std::ofstream(file) << GetParam().text;
    }
    std::string error;
    EXPECT_FALSE(SharedPref::LoadLinks(file, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    std::filesystem::remove(file);
}

// The out-of-range case uses 1e999, beyond what a double holds, and column 43 is where that number
// starts. In the last two cases the other links are valid, so the error has to name the one that
// is empty or absent.
INSTANTIATE_TEST_SUITE_P(
    Files, SharedPrefLinksTest,
    ::testing::Values(
        LinksCase{"Missing", nullptr, "cannot read the link settings"},
        LinksCase{"Malformed", "{\"PrivacyPolicyUrl\": ", "malformed JSON"},
        LinksCase{"NumberOutOfRange", R"({"PrivacyPolicyUrl": "https://a", "Rank": 1e999})",
                  "malformed JSON at line 1, column 43: number overflow parsing '1e999'"},
        LinksCase{"EmptyLink",
                  R"({"PrivacyPolicyUrl": "https://a", "RateUsLink": "", "MoreGames": "https://b"})",
                  "RateUsLink must be a non-empty text"},
        LinksCase{"MissingLink", R"({"PrivacyPolicyUrl": "https://a", "RateUsLink": "https://c"})",
                  "MoreGames must be a non-empty text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SharedPrefLinks, TheShippedLinksAreRead) {
    std::string error;
    ASSERT_TRUE(SharedPref::LoadLinks(
        std::filesystem::path(SANDLINE_TESTS_DIR) / ".." / "assets" / "config" / "links.json", error))
        << error;
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(SharedPref::PrivacyPolicyUrl.rfind("https://", 0), 0u);
    EXPECT_FALSE(SharedPref::RateUsLink.empty());
    EXPECT_FALSE(SharedPref::MoreGames.empty());
}

} // namespace
