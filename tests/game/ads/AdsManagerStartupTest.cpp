/*
 * Follows the ads manager from its first frame to its first banner: choosing unit IDs, passing
 * privacy flags to the mediation networks, gathering consent, initialising the adapters, then
 * fetching an app-open ad or requesting a banner. Tests change the manager's fields right after
 * Manager() returns, because start-up reads them once frames run. Progress is measured in single
 * frames where the order of steps matters and in seconds elsewhere. One fixture keeps its data
 * folder across a restart, so that a second run can find the consent given in the first, and the
 * last test feeds in unit IDs of the wrong type.
 */
#include "game/ads/BigBannerHandler.h"
#include "sdk/appplatform/AppPlatform.h"
#include "sdk/consent/ConsentService.h"
#include "tests/game/ads/AdsTestScene.h"

#include <vector>

namespace {

using namespace ads_test;
using Action = AdAnalyticsAction;
using Type = AdAnalyticsType;

// Compared as a whole list, so order and arguments count and a repeated call would fail. The same
// list is expected for each consent outcome, including those where ads are not initialised.
const std::vector<std::string> kMediationCalls = {
    "OasisMedia.SetHasUserConsent(true)",
    "OasisMedia.SetDoNotSell(true)",
    "MirageExchange.SetMetaData(\"do_not_sell\", \"true\")",
    "CaravanNet.SetConsentMetaData(\"gdpr.consent\", true)",
    "SiroccoAds.SetGDPRStatus(true, \"v1.0.0\")",
    "SiroccoAds.SetCCPAStatus(true)",
};

using AdsStartupTest = AdsTest;

TEST_F(AdsStartupTest, TheFirstFrameSwitchesTheLogOffAndTheDependencyCheckTurnsCollectionOn) {
    // An always-on log would stay enabled and hide the switch-off that the first frame is expected
    // to make.
    Log::SetAlwaysOn(false);
    Manager();
    EXPECT_TRUE(Log::IsEnabled());
    Frames(1);
    EXPECT_FALSE(Log::IsEnabled());
    Seconds(1);
    EXPECT_EQ(AppPlatform::Get().AnalyticsCollectionSetting(), std::optional<bool>(true));
    EXPECT_EQ(AppPlatform::Get().SessionTimeoutSetting(), std::optional<double>(30 * 60));
}

TEST_F(AdsStartupTest, MissingDependenciesLeaveCollectionAloneAndTheStartUpGoesOn) {
    Ads("dependencies", "missing");
    AdsManager& ads = Manager(false);
    Seconds(3);
    EXPECT_TRUE(Logged("Could not resolve all app platform dependencies: "));
    // An empty optional means that nothing touched the setting, which is different from collection
    // being switched off.
    EXPECT_FALSE(AppPlatform::Get().AnalyticsCollectionSetting().has_value());
    EXPECT_TRUE(ads.AdsInitialized);
}

TEST_F(AdsStartupTest, ADeviceOnlineOnlyAfterMinutesGetsItsFirstBannerHalfASecondAfterTheAdaptersReport) {
    SetOnline(false);
    AdsManager& ads = Manager(false);
    // Without this flag the first banner would wait for an app-open ad to close, and none is
    // requested here, so the timing below would never be reached.
    ads.showappopenOnLoad = true;
    Seconds(180);
    // While offline, start-up waits before it chooses the unit IDs, so even after 180 seconds they
    // are empty and no mediation call has been made.
    EXPECT_TRUE(ads.BannerAdsID.empty());
    EXPECT_TRUE(AdNetwork::Get().MediationCalls().empty());
    EXPECT_FALSE(Logged("Internet connected"));

    // Meanwhile every request ends at once on its missing ID.
    ads.ShowInterstitialAd();
    EXPECT_TRUE(Logged(" DuneAds: Interstitial Ads IDs is Missing"));
    EXPECT_FALSE(ads.loadingpanel->activeSelf());
    EXPECT_EQ(AdEvents(Action::Request, Type::Interstitial), 0);

    SetOnline(true);
    ASSERT_TRUE(RunUntil([&ads] { return ads.AdsInitialized; }, 5));
    EXPECT_TRUE(Logged(" Internet connected"));
    // RunUntil stops in the frame where the adapters have reported, and counting starts there. 29
    // frames bring no request and the 30th does, which is half a second at 60 frames per second.
    Frames(29);
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner), 0);
    Frames(1);
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner), 1);
    EXPECT_TRUE(Logged(" DuneAds: Requesting Banner with ID: sl-test-pub-0000000000000000/1000000001"));
}

TEST_F(AdsStartupTest, UnitIdsEnteredWithBlanksAreUsedWithoutThem) {
    AdsManager& ads = Manager(false);
    // Selects the live IDs. m_Platform is left alone, so the test relies on Android being the
    // platform it starts with.
    ads.IsTesting = false;
    ads.AndroidLiveIDs.BannerID = "  sl-pub-7316402958164027/4000000001\t";
    ads.AndroidLiveIDs.InterID = "\n sl-pub-7316402958164027/4000000002 ";
    // An ID made only of blanks is trimmed to nothing and so ends up the same as one that was
    // never entered.
    ads.AndroidLiveIDs.RewardedID = "   ";
    ads.AndroidLiveIDs.AppOpenID = "";
    Frames(1);
    EXPECT_EQ(ads.BannerAdsID, "sl-pub-7316402958164027/4000000001");
    EXPECT_EQ(ads.InterstitialAdsID, "sl-pub-7316402958164027/4000000002");
    EXPECT_EQ(ads.RewardedAdsID, "");
    EXPECT_EQ(ads.AppOpenAdsID, "");
}

struct SelectionCase {
    const char* name;
    bool testing;
    AdsManager::Platform platform;
    const char* banner; // the expected banner ID, standing for its record
    // Frames from the start until the mediation calls have been made, counting the first frame,
    // which chooses the record.
    int framesToMediation;
};

void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << c.name;
}

class AdsSelectionTest : public AdsTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(AdsSelectionTest, ChoosesItsRecordAndPassesTheFlagsOneFrameLaterForLiveIds) {
    AdsManager& ads = Manager();
    // Both fields have to be set before the first frame, since that frame picks the record.
    ads.IsTesting = GetParam().testing;
    ads.m_Platform = GetParam().platform;
    Frames(1);
    EXPECT_EQ(ads.BannerAdsID, GetParam().banner);
    // One frame has already run, so counting starts at 1. For a value of 2 the list is checked
    // once, after frame 1, and frame 2 must fill it; for 3 it must be empty after frames 1 and 2.
    for (int frame = 1; frame < GetParam().framesToMediation; ++frame) {
        EXPECT_TRUE(AdNetwork::Get().MediationCalls().empty()) << "frame " << frame;
        Frames(1);
    }
    EXPECT_EQ(AdNetwork::Get().MediationCalls(), kMediationCalls);
}

INSTANTIATE_TEST_SUITE_P(Records, AdsSelectionTest,
                         ::testing::Values(SelectionCase{"TestingAndroid", true,
                                                         AdsManager::Platform::Android,
                                                         "sl-test-pub-0000000000000000/1000000001", 2},
                                           SelectionCase{"TestingIOS", true, AdsManager::Platform::IOS,
                                                         "sl-test-pub-0000000000000000/2000000001", 2},
                                           SelectionCase{"LiveAndroid", false, AdsManager::Platform::Android,
                                                         "sl-pub-7316402958164027/4000000001", 3},
                                           SelectionCase{"LiveIOS", false, AdsManager::Platform::IOS,
                                                         "sl-pub-7316402958164027/5000000001", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsStartupTest, OnIosTheAppPausesWhileAFullScreenAdShows) {
    AdsManager& ads = Manager(false);
    ads.m_Platform = AdsManager::Platform::IOS;
    // Three frames take start-up past its mediation step with testing IDs and with live ones.
    Frames(3);
    EXPECT_TRUE(AdNetwork::Get().IOSAppPauseOnBackground());
}

// One way through the consent step. status, form and update set how the consent service behaves,
// and componentEnabled tells whether the manager's consent component takes part at all.
struct ConsentCase {
    const char* name;
    bool componentEnabled;
    const char* status; // the region's consent status
    const char* form;
    const char* update;
    bool initialized;
    const char* logged; // a line the flow writes
};

void PrintTo(const ConsentCase& c, std::ostream* out) {
    *out << c.name;
}

class AdsConsentTest : public AdsTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(AdsConsentTest, InitialisesAdsOnlyWhenConsentAllowsThemAndAlwaysPassesTheFlags) {
    const ConsentCase& c = GetParam();
    Ads("consent", c.status);
    Ads("form", c.form);
    Ads("update", c.update);
    AdsManager& ads = Manager(c.componentEnabled);
    Seconds(6);
    EXPECT_EQ(ads.AdsInitialized, c.initialized);
    EXPECT_EQ(AdNetwork::Get().IsInitialized(), c.initialized);
    EXPECT_EQ(AdNetwork::Get().MediationCalls(), kMediationCalls);
    // This line depends on the component alone: it is written even where the region requires no
    // consent, and also before an update that fails.
    EXPECT_EQ(Logged("Gathering consent."), c.componentEnabled);
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
}

// ComponentDisabled and RequiredAndDismissed give the service the same settings and differ only in
// the component. Disabled, it asks nobody and ads are initialised; enabled, the dismissed form
// keeps them off. FormError and UpdateError fail at different steps but end in the same log line.
INSTANTIATE_TEST_SUITE_P(Outcomes, AdsConsentTest,
                         ::testing::Values(ConsentCase{"ComponentDisabled", false, "required", "dismiss",
                                                       "ok", true, "Adapter DuneAds is initialized."},
                                           ConsentCase{"NotRequired", true, "not-required", "accept", "ok",
                                                       true, "Consent status: not-required"},
                                           ConsentCase{"RequiredAndAccepted", true, "required", "accept",
                                                       "ok", true, "Consent status: obtained"},
                                           ConsentCase{"RequiredAndDismissed", true, "required", "dismiss",
                                                       "ok", false, "Consent status: required"},
                                           ConsentCase{"FormError", true, "required", "error", "ok", false,
                                                       "Failed to gather consent with error: "},
                                           ConsentCase{"UpdateError", true, "required", "accept", "error",
                                                       false, "Failed to gather consent with error: "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsStartupTest, AConsentErrorIsAlsoLoggedByTheConsentComponentsOwnStep) {
    Ads("update", "error");
    Manager();
    Seconds(3);
    EXPECT_EQ(LogCount("Error of consent "), 1);
    EXPECT_FALSE(ConsentService::Get().IsFormShowing());
}

TEST_F(AdsStartupTest, GatheringWithoutACallerStillRunsTheComponentsOwnStep) {
    Ads("update", "error");
    ConsentScript& consent = GameObject::Create("Consent").AddComponent<ConsentScript>();
    // There is no callback to report to, so the error line has to come from the component itself,
    // and the empty callback must not be called.
    consent.GatherConsent(nullptr);
    Seconds(1);
    EXPECT_EQ(LogCount("Error of consent "), 1);
}

TEST_F(AdsStartupTest, NoReadyAdapterLeavesAdsUninitialisedWithAnErrorPerAdapter) {
    Ads("adapters", "none");
    AdsManager& ads = Manager(false);
    ads.RequestAppOpenAd = true;
    ads.showappopenOnLoad = true;
    Seconds(5);
    EXPECT_FALSE(ads.AdsInitialized);
    EXPECT_TRUE(Logged("Adapter DuneAds is not ready: "));
    EXPECT_TRUE(Logged("Adapter SiroccoAds is not ready: "));
    // Start-up clears this flag when it fetches the ad, so finding it still set shows that the
    // step was never reached.
    EXPECT_TRUE(ads.RequestAppOpenAd) << "no app-open ad is fetched";
    EXPECT_EQ(AdEvents(Action::Request, Type::AppOpen), 0);
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner), 0);
}

TEST_F(AdsStartupTest, WithoutTheAppOpenFlagTheFirstBannerWaitsForAnAppOpenAdToClose) {
    AdsManager& ads = Manager(false);
    ads.RequestAppOpenAd = true;
    // The ad is fetched because of RequestAppOpenAd but only held, and the first banner waits for
    // it to close. Ten seconds without a banner request show that the wait has no time limit of
    // that length.
    ads.showappopenOnLoad = false;
    Seconds(10);
    EXPECT_EQ(AdEvents(Action::Loaded, Type::AppOpen), 1) << "fetched and held";
    EXPECT_EQ(AdEvents(Action::Show, Type::AppOpen), 0) << "but not shown";
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner), 0);

    ads.ShowAppOpenAd(); // still fresh
    int bannersWhileOpen = 0;
    ASSERT_TRUE(RunUntil(
        [&ads, &bannersWhileOpen] {
            // Adds the number of banner requests made so far each time the ad is found still open.
            // A request one frame too early would make the sum 1, while a request in the closing
            // frame is left out, because appopenClosed is already true by then.
            bannersWhileOpen += ads.appopenClosed ? 0 : AdEvents(Action::Request, Type::Banner);
            return ads.appopenClosed;
        },
        10));
    EXPECT_EQ(bannersWhileOpen, 0);
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner), 1) << "requested in the frame the ad closed";
}

TEST_F(AdsStartupTest, WithoutTheAppOpenFlagOrAnAppOpenAdTheFirstBannerComesWithTheNextShowHidenBanner) {
    AdsManager& ads = Manager(false);
    // No app-open ad was requested, so none can close and set off the first banner. Start-up still
    // completes, and the banner has to be asked for explicitly.
    Seconds(10);
    EXPECT_TRUE(ads.AdsInitialized);
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner), 0);
    ads.ShowHidenBanner();
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner), 1);
}

TEST_F(AdsStartupTest, WithTheAppOpenFlagTheFirstBannerDoesNotWaitForTheAppOpenAd) {
    AdsManager& ads = Manager(false);
    ads.RequestAppOpenAd = true;
    ads.showappopenOnLoad = true;
    ASSERT_TRUE(RunUntil([&ads] { return ads.AdsInitialized; }, 5));
    // The same half second that is counted as 30 frames in the test of the device that comes
    // online late.
    Seconds(0.5);
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner), 1);
    EXPECT_FALSE(ads.RequestAppOpenAd);
    Seconds(1);
    EXPECT_EQ(AdEvents(Action::Show, Type::AppOpen), 1);
    EXPECT_FALSE(ads.appopenClosed) << "the app-open ad is still on screen";
}

TEST_F(AdsStartupTest, WithoutAConsentComponentAdsAreNeverInitialised) {
    AdsManager& ads = Manager();
    // Emptied before the first frame. This is not the same as a disabled component, with which ads
    // are initialised: with no component at all, start-up passes the flags and never gets to the
    // adapters.
    ads._consentController.Reset();
    Seconds(5);
    EXPECT_EQ(AdNetwork::Get().MediationCalls(), kMediationCalls);
    EXPECT_FALSE(AdNetwork::Get().IsInitialized());
}

using AdsConsentMemoryTest = AdsTestBase<DataFolderEngineTest>;

TEST_F(AdsConsentMemoryTest, ConsentGivenOnAnEarlierRunShowsNoFormAndRefreshesNothing) {
    Ads("consent", "required");
    Ads("form", "accept");
    Manager();
    Seconds(6);
    ASSERT_TRUE(AdNetwork::Get().IsInitialized());

    // Begins a second run over the same data folder. The stored consent survives, while the
    // configuration and the network's settings have to be set up again.
    Restart();
    LoadShippedConfig();
    Ads("consent", "required");
    // A form shown in this run would be dismissed and leave ads uninitialised, so ads that are
    // ready prove that the stored consent decided.
    Ads("form", "dismiss");
    // The first run logged "Gathering consent." too, which would spoil the check below.
    Log::ClearHistory();
    AdsManager& ads = Manager();
    Seconds(3);
    EXPECT_TRUE(ads.AdsInitialized);
    EXPECT_FALSE(Logged("Gathering consent."));
    EXPECT_FALSE(ConsentService::Get().LastRequest().has_value())
        << "the consent information is not refreshed";
}

using AdUnitConfigTest = AdsTest;

TEST_F(AdUnitConfigTest, AUnitIdOfTheWrongKindIsOneClearErrorAndReadsAsMissing) {
    // Set before the manager is created, because it reads its unit IDs at that moment: the error
    // is expected before any frame has run. The number 5 is the wrong type, the neighbouring
    // InterID is valid and must still be read, and RewardedID is absent.
    SdkConfig::Set("adUnits", "testing",
                   {{"Android", {{"BannerID", 5}, {"InterID", "sl-test-pub-0000000000000000/1000000002"}}}});
    SdkConfig::Set("adUnits", "bigBanner", "sl-pub-7316402958164027/4000000006");
    AdsManager& ads = Manager(false);
    EXPECT_EQ(LogCount("sdk config: adUnits.testing.Android.BannerID must be a text (a unit ID), not number"),
              1);
    EXPECT_EQ(ads.AndroidTestingIDs.InterID, "sl-test-pub-0000000000000000/1000000002");
    EXPECT_EQ(ads.AndroidTestingIDs.RewardedID, "") << "absent reads as empty";
    // This component reads its own part of the configuration when it is added, so its error
    // appears only now. A text where an object belongs leaves its IDs empty.
    Varek::Utils::BigBannerHandler& handler =
        GameObject::Create("BigBanner").AddComponent<Varek::Utils::BigBannerHandler>();
    EXPECT_TRUE(Logged("sdk config: adUnits.bigBanner must be an object, not string"));
    EXPECT_EQ(handler.bigBannerId_Android, "");
    // The first frame copies the chosen record, so the rejected ID reaches BannerAdsID as an empty
    // text, the same as a missing one.
    Frames(1);
    EXPECT_EQ(ads.BannerAdsID, "");
}

} // namespace
