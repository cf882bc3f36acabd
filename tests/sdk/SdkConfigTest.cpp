/*
 * Exercises the process-wide SdkConfig: loading a JSON file, reading its sections, overriding
 * single keys and refusing bad input. WriteFile fills a scratch file that Load then reads, and a
 * failing Load returns false with an error text. The config is static and outlives a test's
 * engine, so TearDown clears it before the next test can see it.
 */
#include "sdk/SdkConfig.h"

#include "tests/support/EngineTest.h"
#include "tests/support/ScratchPath.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

class SdkConfigTest : public EngineTest {
protected:
    void SetUp() override {
        file_ = ScratchPath("sandline-sdk", ".json");
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        SdkConfig::Clear();
        std::filesystem::remove(file_);
    }
    // The temporary stream is flushed and closed at the end of the statement, so Load can read the
    // text straight away.
    void WriteFile(const std::string& text) { std::ofstream(file_) << text; }

    std::filesystem::path file_;
};

TEST_F(SdkConfigTest, LoadedSectionsAreReadAndAbsentOnesAreEmpty) {
    WriteFile(R"({"analytics": {"trackingAuthorization": "denied"}, "ads": {"fill": [1, 2]}})");
    std::string error;
    ASSERT_TRUE(SdkConfig::Load(file_, error)) << error;
    EXPECT_EQ(SdkConfig::Section("analytics")["trackingAuthorization"], "denied");
    EXPECT_EQ(SdkConfig::Section("ads")["fill"], nlohmann::json::array({1, 2}));
    EXPECT_TRUE(SdkConfig::Section("social").is_object());
    EXPECT_TRUE(SdkConfig::Section("social").empty());
}

TEST_F(SdkConfigTest, TheShippedFileLoads) {
    std::string error;
    ASSERT_TRUE(SdkConfig::Load(SdkConfig::DefaultFile(SANDLINE_TESTS_DIR "/../assets"), error)) << error;
    EXPECT_EQ(SdkConfig::Section("analytics")["trackingAuthorization"], "authorized");
    EXPECT_EQ(SdkConfig::Section("social")["initDelay"], 0.5);
}

TEST_F(SdkConfigTest, SetLastsUntilTheNextEngineWhichStartsFromTheLoadedFile) {
    WriteFile(R"({"social": {"initDelay": 0.25}})");
    std::string error;
    ASSERT_TRUE(SdkConfig::Load(file_, error)) << error;
    // Set changes the running values, not what Load read: after Restart the 3 is 0.25 again, and
    // ads, which the file does not have, is empty.
    SdkConfig::Set("social", "initDelay", 3);
    SdkConfig::Set("ads", "fill", false);
    EXPECT_EQ(SdkConfig::Section("social")["initDelay"], 3);
    EXPECT_EQ(SdkConfig::Section("ads")["fill"], false);
    Restart();
    EXPECT_EQ(SdkConfig::Section("social")["initDelay"], 0.25);
    EXPECT_TRUE(SdkConfig::Section("ads").empty());
}

struct BadFileCase {
    const char* name;
    const char* text; // nullptr: no file
    const char* message;
};

// GoogleTest finds this through argument-dependent lookup and prints the case by its name; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* out) {
    *out << c.name;
}

// Parsed without recursion, but every later reader of it would recurse.
const std::string kHundredThousandDeep = std::string(100000, '[') + std::string(100000, ']');

class SdkConfigBadFileTest : public SdkConfigTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SdkConfigBadFileTest, IsAClearErrorAndKeepsTheConfigAsItWas) {
    // Put in place before the load so that a failing Load can be seen to leave it alone, neither
    // emptying the config nor applying part of the file.
    SdkConfig::Set("social", "initDelay", 1.5);
    if (GetParam().text != nullptr) {
        WriteFile(GetParam().text);
    }
    std::string error;
    EXPECT_FALSE(SdkConfig::Load(file_, error));
    EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_EQ(SdkConfig::Section("social")["initDelay"], 1.5);
}

// A directory fails late; a device such as /dev/zero would be read for ever.
TEST_F(SdkConfigTest, AConfigThatIsNotAFileIsRefusedWithoutReadingIt) {
    const std::filesystem::path folder = file_.parent_path();
    for (const auto& [path, kind] :
         {std::pair{folder, "directory"}, std::pair{std::filesystem::path("/dev/zero"), "device"}}) {
        std::string error;
        EXPECT_FALSE(SdkConfig::Load(path, error));
        EXPECT_EQ(error, path.string() + ": the SDK config must be a file, not a " + kind);
    }
}

// The positions point at the first offending character: column 31 is the brace after the trailing
// comma, column 26 the start of 1e999, and column 257 the first bracket past the 256 allowed. The
// deep case keeps a bare pointer, so its text has to be a string with static storage that outlives
// the cases.
INSTANTIATE_TEST_SUITE_P(
    Files, SdkConfigBadFileTest,
    ::testing::Values(BadFileCase{"Missing", nullptr, "cannot read"},
                      BadFileCase{"Malformed", "{\n  \"social\": {\"initDelay\": 0.5,}\n}",
                                  "malformed JSON at line 2, column 31: syntax error"},
                      BadFileCase{"NumberOutOfRange", R"({"social": {"initDelay": 1e999}})",
                                  "malformed JSON at line 1, column 26: number overflow parsing "
                                  "'1e999'"},
                      BadFileCase{"NestedTooDeep", kHundredThousandDeep.c_str(),
                                  "malformed JSON at line 1, column 257: arrays and objects "
                                  "nested more than 256 deep"},
                      BadFileCase{"NotAnObject", "[1, 2]", "must be a JSON object"},
                      BadFileCase{"SectionNotAnObject", R"({"social": 0.5})",
                                  "section \"social\" must be an object"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
