/*
 * Checks two sides of AppPlatform: the dependency check, which reports the configured status
 * through a callback on a later frame, and the analytics settings, which are exposed as optionals
 * so that an unset one can be told from its default.
 */
#include "sdk/appplatform/AppPlatform.h"

#include "sdk/SdkConfig.h"
#include "tests/support/EngineTest.h"

#include <optional>

namespace {

class AppPlatformTest : public EngineTest {};

TEST_F(AppPlatformTest, TheDependencyCheckAnswersTheConfiguredStatusOnALaterFrame) {
    // Both settings are tried in one engine run, so the second check must follow the changed
    // configuration and not repeat the first answer.
    for (const char* setting : {"available", "missing"}) {
        SdkConfig::Set("appplatform", "dependencies", setting);
        std::optional<DependencyStatus> answer;
        AppPlatform::Get().CheckAndFixDependenciesAsync([&](DependencyStatus status) { answer = status; });
        EXPECT_FALSE(answer.has_value());
        Frames(6); // 0.1 s
        ASSERT_TRUE(answer.has_value()) << setting;
        EXPECT_EQ(DependencyStatusName(*answer),
                  std::string(setting) == "available" ? "Available" : "UnavailableMissing");
    }
}

TEST_F(AppPlatformTest, TheCollectionSwitchAndSessionTimeOutAreRecordedApartFromTheirDefaults) {
    AppPlatform& platform = AppPlatform::Get();
    EXPECT_TRUE(platform.IsAnalyticsCollectionEnabled());
    EXPECT_FALSE(platform.AnalyticsCollectionSetting().has_value());
    EXPECT_FALSE(platform.SessionTimeoutSetting().has_value());
    // true is already the effective value, but setting it must still leave a recorded choice
    // behind.
    platform.SetAnalyticsCollectionEnabled(true);
    platform.SetSessionTimeoutDuration(1800);
    EXPECT_EQ(platform.AnalyticsCollectionSetting(), std::optional<bool>(true));
    EXPECT_EQ(platform.SessionTimeoutSetting(), std::optional<double>(1800));
    Restart();
    EXPECT_FALSE(AppPlatform::Get().AnalyticsCollectionSetting().has_value());
}

} // namespace
