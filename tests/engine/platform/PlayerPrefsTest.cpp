/*
 * Exercises the static PlayerPrefs calls and the device clock through a running engine: values
 * must outlive a restart on the same data folder, and the clock must follow real time.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Time.h"
#include "engine/platform/PlatformService.h"
#include "tests/support/EngineTest.h"

#include <filesystem>

namespace {

class PlayerPrefsTest : public DataFolderEngineTest {};

TEST_F(PlayerPrefsTest, ValuesWrittenByOneEngineAreReadByTheNextOnTheSameDataFolder) {
    PlayerPrefs::SetInt("CashAmount", 1500);
    PlayerPrefs::SetString("PrivacyShown", "true");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("CashAmount", 1000), 1500);
    EXPECT_EQ(PlayerPrefs::GetString("PrivacyShown", "false"), "true");
    EXPECT_EQ(PlayerPrefs::GetInt("PrivacyShown", 7), 7) << "a read with the other type gives the default";
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "prefs.sqlite"));
}

TEST_F(PlayerPrefsTest, TheDeviceClockAdvancesWithTheRunsRealTime) {
    Device& device = PlatformService::Get().device();
    device.SetUtcNow(std::chrono::sys_seconds{std::chrono::seconds{1'800'000'000}});
    // With scaled time stopped, only unscaled frame time can move the clock. The 120 frames are
    // expected to add 2 s, which is 1/60 s each.
    Time::SetTimeScale(0);
    Frames(120);
    EXPECT_NEAR(device.UtcNowSeconds(), 1'800'000'002.0, 1e-6);
}

} // namespace
