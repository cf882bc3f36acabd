/*
 * Drives the ad network through its initialisation and through the privacy calls of its mediation
 * adapters. The tests choose a behaviour with SdkConfig::Set, start the network, step the engine
 * and check when the status report comes, how often, and what it says of each adapter. The
 * adapters' static setters leave their calls as text in AdNetwork, and that record belongs to the
 * running engine.
 */
#include "sdk/adnet/AdNetwork.h"

#include "engine/core/Time.h"
#include "sdk/SdkConfig.h"
#include "sdk/adnet/CaravanNetAdapter.h"
#include "sdk/adnet/MirageExchangeAdapter.h"
#include "sdk/adnet/OasisMediaAdapter.h"
#include "sdk/adnet/SiroccoAdsAdapter.h"
#include "tests/support/EngineTest.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

class AdNetworkTest : public EngineTest {
protected:
    // Initialises and returns each adapter's readiness, once initialisation has reported.
    std::map<std::string, bool> Initialize(int frames) {
        // The callback writes to this local by reference, so frames has to cover the whole
        // initialisation delay; the report must have arrived before the function returns.
        std::map<std::string, bool> ready;
        AdNetwork::Get().Initialize([&](const InitializationStatus& status) {
            for (const auto& [name, adapter] : status.GetAdapterStatusMap()) {
                ready[name] = adapter.InitializationState() == AdapterStatus::State::Ready;
            }
        });
        Frames(frames);
        return ready;
    }
};

TEST_F(AdNetworkTest, InitialisationReportsAfterItsDelayOfRealTimeEvenWhileTheGameIsPaused) {
    // With the time scale at 0 game time stands still, so only a delay counted in real time can
    // run out.
    Time::SetTimeScale(0);
    SdkConfig::Set("ads", "init", 2.0);
    std::vector<std::uint64_t> reportedOn;
    AdNetwork::Get().Initialize(
        [&](const InitializationStatus&) { reportedOn.push_back(Time::frameCount()); });
    // 2 s at 60 frames a second is 120 frames: nothing by frame 119, and the report on the next
    // one.
    Frames(119);
    EXPECT_TRUE(reportedOn.empty());
    EXPECT_FALSE(AdNetwork::Get().IsInitialized());
    Frames(1);
    EXPECT_EQ(reportedOn, std::vector<std::uint64_t>{120});
    EXPECT_TRUE(AdNetwork::Get().IsInitialized());
    // As many frames again, in which a report that repeated itself would show up.
    Frames(120);
    EXPECT_EQ(reportedOn.size(), 1u);
}

struct AdaptersCase {
    const char* name;
    const char* mode;
    // Adapter names and whether each is ready. The whole map is compared, so a missing or an extra
    // adapter fails the case as well.
    std::map<std::string, bool> expected;
};

class AdapterStatesTest : public AdNetworkTest, public ::testing::WithParamInterface<AdaptersCase> {};

TEST_P(AdapterStatesTest, EachAdapterReportsTheStateTheSettingAsksFor) {
    SdkConfig::Set("ads", "adapters", GetParam().mode);
    EXPECT_EQ(Initialize(60), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, AdapterStatesTest,
                         ::testing::Values(AdaptersCase{"ready",
                                                        "ready",
                                                        {{"CaravanNet", true},
                                                         {"DuneAds", true},
                                                         {"MirageExchange", true},
                                                         {"OasisMedia", true},
                                                         {"SiroccoAds", true}}},
                                           AdaptersCase{"none",
                                                        "none",
                                                        {{"CaravanNet", false},
                                                         {"DuneAds", false},
                                                         {"MirageExchange", false},
                                                         {"OasisMedia", false},
                                                         {"SiroccoAds", false}}},
                                           AdaptersCase{"mixed",
                                                        "mixed",
                                                        {{"CaravanNet", false},
                                                         {"DuneAds", true},
                                                         {"MirageExchange", true},
                                                         {"OasisMedia", false},
                                                         {"SiroccoAds", true}}}),
                         [](const ::testing::TestParamInfo<AdaptersCase>& info) {
                             // GoogleTest makes this part of the test's name, so it must be unique
                             // in the suite and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(AdNetworkTest, ANotReadyAdapterSaysWhy) {
    SdkConfig::Set("ads", "adapters", "none");
    AdNetwork::Get().Initialize([](const InitializationStatus& status) {
        const AdapterStatus& network = status.GetAdapterStatusMap().at("DuneAds");
        EXPECT_EQ(network.InitializationState(), AdapterStatus::State::NotReady);
        EXPECT_NE(network.Description().find("Timeout"), std::string::npos);
    });
    Frames(60);
}

TEST_F(AdNetworkTest, InitialisingAgainReportsTheSameStatesOnTheNextFrame) {
    Initialize(60);
    int reports = 0;
    // The network has already reported once, so there is no delay to wait out. The answer still
    // comes from a later frame and not from inside the call: reports is 0 right after it and 1 a
    // frame later.
    AdNetwork::Get().Initialize([&](const InitializationStatus& status) {
        ++reports;
        EXPECT_EQ(status.GetAdapterStatusMap().size(), 5u);
    });
    EXPECT_EQ(reports, 0);
    Frames(1);
    EXPECT_EQ(reports, 1);
}

TEST_F(AdNetworkTest, TheAdaptersPrivacyCallsAreRecordedInOrderAsTheyAreWritten) {
    // Initialize has not been called here: consent set ahead of initialisation is recorded too.
    OasisMediaAdapter::SetHasUserConsent(true);
    OasisMediaAdapter::SetDoNotSell(false);
    MirageExchangeAdapter::SetMetaData("do_not_sell", "true");
    CaravanNetAdapter::SetConsentMetaData("gdpr.consent", true);
    SiroccoAdsAdapter::SetGDPRStatus(true, "v1.0.0");
    SiroccoAdsAdapter::SetCCPAStatus(true);
    // The text keeps the type of each argument: strings stand in quotes and booleans do not, which
    // tells the "true" given to MirageExchange from the true given to CaravanNet.
    EXPECT_EQ(AdNetwork::Get().MediationCalls(),
              (std::vector<std::string>{
                  "OasisMedia.SetHasUserConsent(true)", "OasisMedia.SetDoNotSell(false)",
                  "MirageExchange.SetMetaData(\"do_not_sell\", \"true\")",
                  "CaravanNet.SetConsentMetaData(\"gdpr.consent\", true)",
                  "SiroccoAds.SetGDPRStatus(true, \"v1.0.0\")", "SiroccoAds.SetCCPAStatus(true)"}));
}

TEST_F(AdNetworkTest, AFreshEngineStartsUninitialisedWithNoRecordedCalls) {
    Initialize(60);
    OasisMediaAdapter::SetDoNotSell(true);
    // Both the initialised flag and the recorded call must go with the old engine, or one test's
    // calls would turn up in the next.
    Restart();
    EXPECT_FALSE(AdNetwork::Get().IsInitialized());
    EXPECT_TRUE(AdNetwork::Get().MediationCalls().empty());
}

} // namespace
