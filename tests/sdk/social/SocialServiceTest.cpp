/*
 * Checks the start-up of SocialService and its count of app activations. Init answers later
 * through its callback, after a configurable delay in real time, so the tests step frames of 1/60
 * s and look just before and just after the frame on which it is due.
 */
#include "sdk/social/SocialService.h"

#include "engine/core/Time.h"
#include "sdk/SdkConfig.h"
#include "tests/support/EngineTest.h"

#include <cstdint>
#include <vector>

namespace {

class SocialServiceTest : public EngineTest {};

// With time scaled to 0, 29 frames (0.483 s) must not be enough and frame 30 (0.5 s) must be.
TEST_F(SocialServiceTest, InitCompletesAfterTheDefaultHalfSecondOfRealTimeAndCallsBackOnce) {
    Time::SetTimeScale(0);
    SocialService& social = SocialService::Get();
    std::vector<std::uint64_t> completedOn;
    social.Init([&] { completedOn.push_back(Time::frameCount()); });
    EXPECT_FALSE(social.IsInitialized());
    Frames(29);
    EXPECT_FALSE(social.IsInitialized());
    EXPECT_TRUE(completedOn.empty());
    Frames(1);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(completedOn, std::vector<std::uint64_t>{30});
    Frames(60);
    EXPECT_EQ(completedOn.size(), 1u);
    EXPECT_TRUE(Logged("initialized"));
}

TEST_F(SocialServiceTest, TheInitDelayComesFromTheSdkConfig) {
    SdkConfig::Set("social", "initDelay", 2.0);
    int completions = 0;
    SocialService::Get().Init([&] { ++completions; });
    Frames(119);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(SocialServiceTest, ABadInitDelayIsReportedAndTheDefaultUsed) {
    SdkConfig::Set("social", "initDelay", -3);
    // The warning is expected from Init itself, before a frame has run. A null callback is
    // accepted.
    SocialService::Get().Init(nullptr);
    EXPECT_TRUE(Logged("social.initDelay must be a number"));
    Frames(30);
    EXPECT_TRUE(SocialService::Get().IsInitialized());
}

TEST_F(SocialServiceTest, InitWhileInitializingQueuesAndInitOnceReadyAnswersOnTheNextFrame) {
    int first = 0;
    int second = 0;
    int late = 0;
    SocialService& social = SocialService::Get();
    social.Init([&] { ++first; });
    Frames(10);
    // Joins the initialization already under way: asked at frame 10, it completes with the first
    // at frame 30, not half a second later at frame 40.
    social.Init([&] { ++second; });
    Frames(20);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    social.Init([&] { ++late; });
    EXPECT_EQ(late, 0);
    Frames(1);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(first, 1);
}

TEST_F(SocialServiceTest, ActivationsAreCountedPerRun) {
    SocialService::Get().Init(nullptr);
    Frames(30);
    SocialService::Get().ActivateApp();
    SocialService::Get().ActivateApp();
    EXPECT_EQ(SocialService::Get().ActivationCount(), 2);
    EXPECT_TRUE(Logged("app activated (2)"));
    Restart();
    EXPECT_EQ(SocialService::Get().ActivationCount(), 0);
    EXPECT_FALSE(SocialService::Get().IsInitialized());
}

} // namespace
