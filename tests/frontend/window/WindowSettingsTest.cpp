#ifdef SANDLINE_HAS_FRONTEND

#include "frontend/window/WindowSettings.h"

#include "engine/core/Log.h"
#include "tests/support/ScratchPath.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class WindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        Log::SetStderrSink(false);
        std::filesystem::remove_all(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_ = ScratchPath("window");
};

TEST_F(WindowSettingsTest, RemembersSizeAndFullscreenAcrossRuns) {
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
    settings.effectsVolume = 0.0f;
    settings.showFrameTime = true;
    std::string error;
    ASSERT_TRUE(settings.Save(file, error)) << error;
    const WindowSettings loaded = WindowSettings::Load(file);
    EXPECT_FLOAT_EQ(loaded.musicVolume, 0.3f);
    EXPECT_EQ(loaded.effectsVolume, 0.0f);
    EXPECT_TRUE(loaded.showFrameTime);

    std::ofstream(root_ / "odd.json")
        << R"({ "musicVolume": 7, "effectsVolume": "loud", "showFrameTime": 1 })";
    const WindowSettings odd = WindowSettings::Load(root_ / "odd.json");
    EXPECT_EQ(odd.musicVolume, 1.0f);
    EXPECT_EQ(odd.effectsVolume, 1.0f);
    EXPECT_FALSE(odd.showFrameTime);
}

TEST_F(WindowSettingsTest, AMissingOrBrokenFileGivesTheDefaults) {
    EXPECT_EQ(WindowSettings::Load(root_ / "absent.json").width, WindowSettings::kDefaultWidth);
    std::filesystem::create_directories(root_);
    std::ofstream(root_ / "broken.json") << "{ \"width\": ";
    const WindowSettings broken = WindowSettings::Load(root_ / "broken.json");
    EXPECT_EQ(broken.width, WindowSettings::kDefaultWidth);
    EXPECT_FALSE(broken.fullscreen);
    std::ofstream(root_ / "tiny.json") << R"({ "width": 3, "height": "big" })";
    const WindowSettings tiny = WindowSettings::Load(root_ / "tiny.json");
    EXPECT_EQ(tiny.width, WindowSettings::kMinWidth);
    EXPECT_EQ(tiny.height, WindowSettings::kDefaultHeight);
}

TEST_F(WindowSettingsTest, LivesInTheUsersConfigFolder) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/sandline-config", 1);
    EXPECT_EQ(WindowSettings::DefaultFile(),
              std::filesystem::path("/tmp/sandline-config/sandline/window.json"));
    if (old != nullptr) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

} // namespace

#endif
