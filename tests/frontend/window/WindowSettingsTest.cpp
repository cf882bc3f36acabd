/*
 * Checks that window settings survive a round trip through their JSON file, and what Load and Save
 * do when that file is missing, malformed, unusable or holds odd values. The tests share a fixture
 * that resets the log and empties a scratch folder, so a test builds the files it needs, calls
 * Load and Save on them and inspects what is left. The helpers in the middle read the two places
 * where side effects show: the folder's entries and the error records of the log. Two
 * parameterised suites run one check over several kinds of unusable file and of malformed text.
 */
#ifdef SANDLINE_HAS_FRONTEND

#include "frontend/window/WindowSettings.h"

#include "engine/core/Log.h"
#include "tests/support/ScratchPath.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class WindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Errors() reads the shared log history and several tests expect exactly one record, so
        // each test has to start from a reset log.
        Log::Reset();
        Log::SetStderrSink(false);
        // Removes what an aborted run may have left. A path that does not exist is no error for
        // remove_all. The folder is not created here, so a test that writes a file directly must
        // create it first.
        std::filesystem::remove_all(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_ = ScratchPath("window");
};

TEST_F(WindowSettingsTest, RemembersSizeAndFullscreenAcrossRuns) {
    // Neither root_ nor its subfolder exists yet, so this also requires Save to create the missing
    // parent folders.
    const auto file = root_ / "sandline" / "window.json";
    WindowSettings settings;
    settings.width = 1600;
    settings.height = 900;
    settings.fullscreen = true;
    std::string error;
    ASSERT_TRUE(settings.Save(file, error)) << error;
    const WindowSettings loaded = WindowSettings::Load(file);
    EXPECT_EQ(loaded.width, 1600);
    EXPECT_EQ(loaded.height, 900);
    EXPECT_TRUE(loaded.fullscreen);
}

TEST_F(WindowSettingsTest, RemembersTheSettingsScreensChoicesAndClampsStrangeVolumes) {
    const auto file = root_ / "window.json";
    WindowSettings settings;
    settings.musicVolume = 0.3f;
    // Zero is a valid volume and differs from the 1.0 that an unusable effectsVolume falls back to
    // below, so a loader that took 0 for "not set" would fail here.
    settings.effectsVolume = 0.0f;
    settings.showFrameTime = true;
    std::string error;
    ASSERT_TRUE(settings.Save(file, error)) << error;
    const WindowSettings loaded = WindowSettings::Load(file);
    EXPECT_FLOAT_EQ(loaded.musicVolume, 0.3f);
    EXPECT_EQ(loaded.effectsVolume, 0.0f);
    EXPECT_TRUE(loaded.showFrameTime);

    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load opens it. The folder exists because of the Save above.
    std::ofstream(root_ / "odd.json")
        << R"({ "musicVolume": 7, "effectsVolume": "loud", "showFrameTime": 1 })";
    const WindowSettings odd = WindowSettings::Load(root_ / "odd.json");
    // The number 7 is out of range and is clamped to 1.0. The text "loud" and the number 1 have
    // the wrong type for their fields, so those keep the defaults, 1.0 and false.
    EXPECT_EQ(odd.musicVolume, 1.0f);
    EXPECT_EQ(odd.effectsVolume, 1.0f);
    EXPECT_FALSE(odd.showFrameTime);
}

TEST_F(WindowSettingsTest, AMissingOrBrokenFileGivesTheDefaults) {
    // At this point the folder is missing as well as the file, and Load must cope with both.
    EXPECT_EQ(WindowSettings::Load(root_ / "absent.json").width, WindowSettings::kDefaultWidth);
    std::filesystem::create_directories(root_);
    std::ofstream(root_ / "broken.json") << "{ \"width\": ";
    const WindowSettings broken = WindowSettings::Load(root_ / "broken.json");
    EXPECT_EQ(broken.width, WindowSettings::kDefaultWidth);
    EXPECT_FALSE(broken.fullscreen);
    // A number out of range and a value of the wrong type end differently: 3 is raised to the
    // minimum width, while "big" is ignored and leaves the default height.
    std::ofstream(root_ / "tiny.json") << R"({ "width": 3, "height": "big" })";
    const WindowSettings tiny = WindowSettings::Load(root_ / "tiny.json");
    EXPECT_EQ(tiny.width, WindowSettings::kMinWidth);
    EXPECT_EQ(tiny.height, WindowSettings::kDefaultHeight);
}

TEST_F(WindowSettingsTest, LivesInTheUsersConfigFolder) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The old value is copied because setenv may invalidate the text that getenv points to.
    // Afterwards the pointer is only compared with null, which tells a variable that was unset
    // from one that was empty.
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/sandline-config", 1);
    // A failing ASSERT would return here and leave the changed variable to the tests that follow,
    // so this is an EXPECT.
    EXPECT_EQ(WindowSettings::DefaultFile(),
              std::filesystem::path("/tmp/sandline-config/sandline/window.json"));
    if (old != nullptr) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

// The entries of the folder whose names start with `prefix`.
std::vector<std::string> EntriesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    // Looks at direct children only and throws if the folder does not exist. Matching by prefix
    // means that "window.json" also finds temporary files and moved-aside copies named after it,
    // which is how the tests notice strays.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

std::vector<LogRecord> Errors() {
    std::vector<LogRecord> errors;
    for (const LogRecord& record : Log::History()) {
        if (record.level == LogLevel::Error) {
            errors.push_back(record);
        }
    }
    return errors;
}

WindowSettings Changed() {
    WindowSettings settings;
    settings.width = 1600;
    settings.musicVolume = 0.25f;
    return settings;
}

// Something other than a readable regular file at the settings path. make puts it there, and
// problem is the text expected right after the path in the error. make is a plain function
// pointer, so its lambdas cannot capture anything.
struct UnusableCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    const char* problem;
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const UnusableCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowSettingsUnusableTest : public WindowSettingsTest,
                                   public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(WindowSettingsUnusableTest, GivesTheDefaultsWithOneErrorAndIsLeftAsItIs) {
    const UnusableCase& c = GetParam();
    std::filesystem::create_directories(root_);
    const auto file = root_ / "window.json";
    c.make(file);
    // symlink_status does not follow links, so the device case records "symlink", and the
    // comparison after Save notices a link that was replaced by a file.
    const auto type = std::filesystem::symlink_status(file).type();

    WindowSettings loaded = WindowSettings::Load(file); // a FIFO opened for reading would block here
    EXPECT_EQ(loaded.width, WindowSettings::kDefaultWidth);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find(file.string() + " " + c.problem), std::string::npos)
        << errors[0].message;

    loaded.width = 1600; // the player resizes; nothing is written over what is there
    std::string error;
    // Save reports success although it writes nothing, because these settings came from loading
    // the unusable file. Settings built from scratch get false for a directory at the same path,
    // as ASaveThatCannotReplaceTheFileLeavesNoTemporaryBehind shows.
    EXPECT_TRUE(loaded.Save(file, error)) << error;
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), type);
    EXPECT_EQ(EntriesStartingWith(root_, "window.json"), std::vector<std::string>{"window.json"});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WindowSettingsUnusableTest,
    ::testing::Values(UnusableCase{"Directory",
                                   [](const std::filesystem::path& file) {
                                       std::filesystem::create_directories(file / "kept");
                                   },
                                   "is a directory"},
                      UnusableCase{"Fifo",
                                   [](const std::filesystem::path& file) { mkfifo(file.c_str(), 0600); },
                                   "is not a regular file"},
                      UnusableCase{"LinkToADevice",
                                   [](const std::filesystem::path& file) {
                                       // /dev/zero never reaches an end of file, so Load has to
                                       // judge the link's target before it reads from it.
                                       std::filesystem::create_symlink("/dev/zero", file);
                                   },
                                   "is not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowSettingsTest, AFileThatCannotBeReadIsLeftAsItIs) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "every file is readable to root";
    }
    std::filesystem::create_directories(root_);
    const auto file = root_ / "window.json";
    std::ofstream(file) << R"({ "width": 2000 })";
    std::filesystem::permissions(file, std::filesystem::perms::none);

    WindowSettings loaded = WindowSettings::Load(file);
    std::string error;
    // Save has to meet the file while it is still unreadable, so the permission comes back only
    // after this call. The final Load then needs it to prove that the 2000 is still there.
    EXPECT_TRUE(loaded.Save(file, error));
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);

    EXPECT_EQ(loaded.width, WindowSettings::kDefaultWidth);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].message.find("cannot be read"), std::string::npos);
    EXPECT_EQ(WindowSettings::Load(file).width, 2000) << "the file was not replaced";
}

struct MalformedCase {
    const char* name;
    // Owns its text because two of the cases build theirs at run time.
    std::string text;
};

// Prints the name alone; the text of NestedDeep is 40,000 characters long.
void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowSettingsMalformedTest : public WindowSettingsTest,
                                    public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(WindowSettingsMalformedTest, IsMovedAsideAndTheNextSaveWritesAFreshFile) {
    const MalformedCase& c = GetParam();
    std::filesystem::create_directories(root_);
    const auto file = root_ / "window.json";
    std::ofstream(file) << c.text;

    const WindowSettings loaded = WindowSettings::Load(file);
    EXPECT_EQ(loaded.width, WindowSettings::kDefaultWidth);
    // Load itself renames a malformed file, which frees the original name for the next Save. The
    // end of the new name is not fixed, so the copy is looked up by prefix.
    const auto moved = EntriesStartingWith(root_, "window.json.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    std::ifstream in(root_ / moved[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].message.find((root_ / moved[0]).string()), std::string::npos);

    std::string error;
    ASSERT_TRUE(Changed().Save(file, error)) << error;
    EXPECT_EQ(WindowSettings::Load(file).width, 1600);
}

// Only CutShort breaks JSON syntax; the other three are well formed and must be refused all the
// same. DeepInsideAnObject even holds a usable width of 1600, but the 50 nested arrays beside it
// condemn the whole text, so the default width is expected.
INSTANTIATE_TEST_SUITE_P(
    Texts, WindowSettingsMalformedTest,
    ::testing::Values(MalformedCase{"CutShort", R"({ "width": )"},
                      MalformedCase{"NotAnObject", "[1280, 720]"},
                      MalformedCase{"NestedDeep", std::string(20'000, '[') + std::string(20'000, ']')},
                      MalformedCase{"DeepInsideAnObject", R"({"width": 1600, "x": )" + std::string(50, '[') +
                                                              std::string(50, ']') + "}"}),
    [](const auto& info) { return std::string(info.param.name); });

// 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, ending at the minimum width, so
// 16384 shows that the full value is clamped. The negative height would wrap to -1. 1e300 does not
// fit a float and has to be limited before it is converted.
TEST_F(WindowSettingsTest, SizesBeyondThirtyTwoBitsClampInsteadOfWrapping) {
    std::filesystem::create_directories(root_);
    std::ofstream(root_ / "window.json")
        << R"({ "width": 4294967297, "height": -4294967297, "musicVolume": 1e300 })";
    const WindowSettings loaded = WindowSettings::Load(root_ / "window.json");
    EXPECT_EQ(loaded.width, 16384);
    EXPECT_EQ(loaded.height, WindowSettings::kMinHeight);
    EXPECT_EQ(loaded.musicVolume, 1.0f);
}

TEST_F(WindowSettingsTest, SavingNeverWritesThroughALeftoverTemporaryOrALink) {
    std::filesystem::create_directories(root_);
    const auto file = root_ / "window.json";
    const auto victim = root_ / "victim";
    std::ofstream(victim) << "not to be touched";
    // Opening this name for writing would follow the link and overwrite victim, so Save must not
    // use it that way.
    std::filesystem::create_symlink(victim, root_ / "window.json.tmp");

    std::string error;
    ASSERT_TRUE(Changed().Save(file, error)) << error;
    ASSERT_TRUE(Changed().Save(file, error)) << error; // over a file it wrote itself

    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not to be touched");
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::regular);
    EXPECT_EQ(WindowSettings::Load(file).width, 1600);
    // The second name is the link planted above, which stays where it was; Save may add nothing
    // beside window.json.
    EXPECT_EQ(EntriesStartingWith(root_, "window.json"),
              (std::vector<std::string>{"window.json", "window.json.tmp"}))
        << "no temporary file is left behind";
}

TEST_F(WindowSettingsTest, ASaveThatCannotReplaceTheFileLeavesNoTemporaryBehind) {
    const auto file = root_ / "window.json";
    std::filesystem::create_directories(file / "kept"); // became a directory while the game ran
    std::string error;
    EXPECT_FALSE(Changed().Save(file, error));
    EXPECT_NE(error.find("cannot replace " + file.string()), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(file / "kept"));
    EXPECT_EQ(EntriesStartingWith(root_, "window.json"), std::vector<std::string>{"window.json"});
}

} // namespace

#endif
