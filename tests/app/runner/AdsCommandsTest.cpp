/*
 * Runs short scripts against a scene holding one AdProbe and checks the script commands for ads,
 * mediation and consent by exit code and error text. A script sets the ad network's behaviour with
 * `ads`, makes the probe act with `call`, and then asks what was recorded with `expect` or
 * `wait-until`. The probe sends its ad events to AnalyticsService itself, around the calls that
 * load and show the ads, so the order and spelling of those events are part of what the scripts
 * rely on. A last test covers a bad value in the SDK config, which must stop the boot.
 */
#include "app/runner/ScenarioRunner.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "sdk/adnet/AdRequest.h"
#include "sdk/adnet/CaravanNetAdapter.h"
#include "sdk/adnet/InterstitialAd.h"
#include "sdk/adnet/MirageExchangeAdapter.h"
#include "sdk/adnet/OasisMediaAdapter.h"
#include "sdk/adnet/RewardedAd.h"
#include "sdk/adnet/SiroccoAdsAdapter.h"
#include "sdk/adnet/TestAdUnits.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/consent/ConsentService.h"
#include "tests/support/ScenarioHarness.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Plays the parts of the game that a script checks: it loads and shows full-screen ads and sends
// the ad events with the analytics SDK's spellings, passes the privacy flags and gathers consent.
class AdProbe : public Component {
public:
    void Interstitial() {
        // Sent before the load starts, so a script with latency sees one request and no loaded
        // event straight after the call.
        Send("Request", "Interstitial");
        InterstitialAd::Load(std::string(TestAdUnits::Id(AdFormat::Interstitial, AdPlatform::Android)),
                             AdRequest(), [this](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) {
                                 // A failed load arrives as a null ad; returning here leaves the
                                 // request as the only event sent.
                                 if (ad == nullptr) {
                                     return;
                                 }
                                 interstitial_ = ad;
                                 Send("Loaded", "Interstitial");
                                 // Both handlers go on before Show(), so an outcome reported
                                 // during that call is not missed. The AFailedShow case counts on
                                 // a failed show sending FailedShow while the number of Show
                                 // events stays at 0.
                                 ad->OnAdFullScreenContentOpened.Add(
                                     [this] { Send("Show", "Interstitial"); });
                                 ad->OnAdFullScreenContentFailed.Add(
                                     [this](const AdError&) { Send("FailedShow", "Interstitial"); });
                                 ad->Show();
                             });
    }
    void Rewarded() {
        // The event says RewardedVideo while scripts ask for `rewarded`; the
        // RewardedVideoCountsAsRewarded case checks that the two are matched.
        Send("Request", "RewardedVideo");
        RewardedAd::Load(std::string(TestAdUnits::Id(AdFormat::Rewarded, AdPlatform::Android)), AdRequest(),
                         [this](std::shared_ptr<RewardedAd> ad, std::optional<AdError>) {
                             if (ad == nullptr) {
                                 return;
                             }
                             rewarded_ = ad;
                             ad->OnAdFullScreenContentOpened.Add([this] { Send("Show", "RewardedVideo"); });
                             ad->Show(nullptr);
                         });
    }
    void Mediation() {
        // Scripts address these calls by position, counting from 1: SetDoNotSell is 2,
        // SetGDPRStatus is 5 and SetCCPAStatus is 6, the last. Adding, removing or moving a call
        // means updating the mediation cases.
        OasisMediaAdapter::SetHasUserConsent(true);
        OasisMediaAdapter::SetDoNotSell(true);
        MirageExchangeAdapter::SetMetaData("do_not_sell", "true");
        CaravanNetAdapter::SetConsentMetaData("gdpr.consent", true);
        SiroccoAdsAdapter::SetGDPRStatus(true, "v1.0.0");
        SiroccoAdsAdapter::SetCCPAStatus(true);
    }
    void Gather() {
        ConsentService::Get().Update(ConsentRequestParameters{}, [](std::optional<FormError> error) {
            // The form is asked for only after an update without an error; a failed update ends
            // here.
            if (!error) {
                ConsentService::Get().LoadAndShowConsentFormIfRequired(nullptr);
            }
        });
    }

private:
    static void Send(const char* action, const char* type) {
        AnalyticsService::Get().NewAdEvent(action, type, "DuneAds", "probe");
    }
    std::shared_ptr<InterstitialAd> interstitial_;
    std::shared_ptr<RewardedAd> rewarded_;
};

void RegisterProbe() {
    // Runs once per process, since SetUp() calls this for each case and the global registry is
    // shared between them.
    static const bool done = [] {
        RegisterGameTypes();
        TypeRegistry::Global()
            .Add<AdProbe>("AdProbe")
            .Operation("Interstitial", &AdProbe::Interstitial)
            .Operation("Rewarded", &AdProbe::Rewarded)
            .Operation("Mediation", &AdProbe::Mediation)
            .Operation("Gather", &AdProbe::Gather);
        return true;
    }();
    (void)done;
}

struct ScriptCase {
    const char* name;
    const char* script;
    int exitCode;
    const char* stderrText; // expected in the report; "" for nothing to check
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.name;
}

class AdsScriptTest : public ::testing::TestWithParam<ScriptCase> {
protected:
    void SetUp() override {
        // Registration comes first: the scene below names AdProbe as text, which the registry has
        // to resolve.
        RegisterProbe();
        harness_.Scenes(
            {{"Start",
              R"({"scene": "Start", "objects": [{"name": "Probe", "components": [{"type": "AdProbe"}]}]})"}});
    }
    ScenarioHarness harness_{"sandline-ads-runner"};
};

TEST_P(AdsScriptTest, RunsTheScriptToItsExitCode) {
    const ScriptCase& c = GetParam();
    EXPECT_EQ(harness_.Run(c.script), c.exitCode) << "stderr:\n" << harness_.err();
    // A substring check, so a case lists only the part of the report that matters to it.
    EXPECT_NE(harness_.err().find(c.stderrText), std::string::npos)
        << "wanted: " << c.stderrText << "\nseen: " << harness_.err();
}

// Exit code 0 is a script whose checks hold, 1 a check that fails or a wait that runs out, and 2 a
// line the runner cannot accept. The waits fall clearly on one side of the latency: 0.2 is waited
// for within 0.3 and passes, 2 within 1.5 and fails. The cases with code 1 also check that the
// report says what was seen, such as the events sent so far. Case names become part of the test
// names, so they use letters only and must differ.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AdsScriptTest,
    ::testing::Values(
        ScriptCase{"InterstitialEventsByTheirScriptNames",
                   "ads latency=0.2\ncall AdProbe.Interstitial\nexpect ad request interstitial 1\n"
                   "expect ad loaded interstitial 0\nwait-until ad show interstitial within 0.3\n"
                   "expect ad loaded interstitial 1",
                   0, ""},
        ScriptCase{"LatencyHoldsTheLoadBack",
                   "ads latency=2\ncall AdProbe.Interstitial\nwait-until ad loaded interstitial within 1.5",
                   1, "ad events sent: Request/Interstitial"},
        ScriptCase{
            "AFailedShow",
            "ads show=fail\ncall AdProbe.Interstitial\nwait-until ad failed-show interstitial within 1\n"
            "expect ad show interstitial 0",
            0, ""},
        ScriptCase{
            "RewardedVideoCountsAsRewarded",
            "call AdProbe.Rewarded\nwait-until ad show rewarded within 1\nexpect ad request rewarded 1", 0,
            ""},
        ScriptCase{"AWrongCountShowsTheEvents", "call AdProbe.Interstitial\nexpect ad request interstitial 2",
                   1, "saw: 1 ad events request/interstitial; ad events sent: Request/Interstitial"},
        ScriptCase{"NoAdEventYet", "expect ad clicked banner", 1,
                   "saw: 0 ad events clicked/banner; no ad events sent"},
        ScriptCase{"MediationCallsInOrder",
                   "call AdProbe.Mediation\nexpect mediation 1 \"OasisMedia.SetHasUserConsent(true)\"\n"
                   "expect mediation 3 \"MirageExchange.SetMetaData(\\\"do_not_sell\\\", \\\"true\\\")\"\n"
                   "expect mediation 5 \"SiroccoAds.SetGDPRStatus(true, \\\"v1.0.0\\\")\"",
                   0, ""},
        ScriptCase{"AnotherMediationCall",
                   "call AdProbe.Mediation\nexpect mediation 2 \"OasisMedia.SetHasUserConsent(true)\"", 1,
                   "saw: mediation call 2 was OasisMedia.SetDoNotSell(true)"},
        ScriptCase{"BeyondTheMediationCalls", "call AdProbe.Mediation\nexpect mediation 7 \"x\"", 1,
                   "saw: 6 mediation calls, the last: SiroccoAds.SetCCPAStatus(true)"},
        ScriptCase{"ConsentGivenOnTheForm",
                   "ads consent=required form=accept\nexpect consent unknown\ncall AdProbe.Gather\n"
                   "wait-until consent required within 0.5\nwait-until consent obtained within 1.5",
                   0, ""},
        ScriptCase{"ConsentDismissed",
                   "ads consent=required form=dismiss\ncall AdProbe.Gather\nwait 2\nexpect consent obtained",
                   1, "saw: consent status required"},
        ScriptCase{"BadAdsValue", "ads fill=maybe", 2,
                   "ads fill=maybe: the value must be one of yes|no|error"},
        ScriptCase{"AdsTakesPairs", "ads fill", 2, "ads takes KEY=VALUE pairs; got fill"},
        ScriptCase{"UnknownAdsKey", "ads colour=red", 2, "unknown ads setting \"colour\""},
        ScriptCase{"UnknownAdAction", "expect ad watched banner", 2,
                   "an ad action is one of request, loaded"},
        ScriptCase{"UnknownAdType", "expect ad show video", 2, "an ad type is one of banner, interstitial"},
        ScriptCase{"MediationCountsFromOne", "expect mediation 0 \"x\"", 2, "N counts from 1"},
        ScriptCase{"MediationTextIsQuoted", "expect mediation 1 x", 2, "usage: expect mediation N \"TEXT\""},
        ScriptCase{"UnknownConsentStatus", "expect consent given", 2, "usage: expect consent"}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls Boot() directly, because the subject is the error it hands back before any script could
// run. The text must name the file, the key, the rule and the value found, so that the one line is
// enough to mend the config.
TEST(AdsConfigTest, ABadValueInTheSdkConfigStopsTheBootWithOneLine) {
    ScenarioHarness harness("sandline-ads-config");
    harness.Write("assets/config/sdk.json", R"({"ads": {"close": "soon"}})");
    GameAppSettings settings;
    settings.assetsDirectory = harness.root() / "assets";
    settings.dataDirectory = harness.root() / "data";
    GameApp app(settings);
    std::string error;
    EXPECT_FALSE(app.Boot(error));
    EXPECT_NE(error.find("sdk.json: ads.close must be a number of seconds >= 0, not \"soon\""),
              std::string::npos)
        << error;
}

} // namespace
