#pragma once
// A fresh engine with the shipped SDK config (and so the shipped unit IDs) and an ad manager built
// in code: its consent component on the same object and a loading overlay, set up before its
// first frame. The stand-in network's behaviour is chosen with Ads(KEY, VALUE), as the scenario
// command `ads KEY=VALUE` does. Frames are 1/60 s of real time.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformService.h"
#include "game/GameTypes.h"
#include "game/ads/AdAnalytics.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ConsentScript.h"
#include "sdk/SdkConfig.h"
#include "sdk/adnet/AdNetwork.h"
#include "sdk/adnet/AdsSettings.h"
#include "sdk/analytics/AnalyticsService.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <string>
#include <string_view>

namespace ads_test {

using Varek::Utils::AdsManager;
using AdAnalyticsAction = Varek::Utils::AdAnalytics::Action;
using AdAnalyticsType = Varek::Utils::AdAnalytics::Type;

template <class Base = EngineTest>
class AdsTestBase : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        LoadShippedConfig();
    }
    void TearDown() override {
        Base::TearDown();
        SdkConfig::Clear();
    }

    static void LoadShippedConfig() {
        RegisterGameTypes();
        Log::SetAlwaysOn(true); // the manager switches the output off on its first frame
        std::string error;
        ASSERT_TRUE(SdkConfig::Load(SdkConfig::DefaultFile(SANDLINE_TESTS_DIR "/../assets"), error)) << error;
    }

    static void Ads(std::string_view key, std::string_view value) {
        std::string error;
        ASSERT_TRUE(AdsSettings::Apply(key, value, error)) << error;
    }
    static Device& device() { return PlatformService::Get().device(); }
    static void SetOnline(bool online) {
        device().SetInternetReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                : NetworkReachability::NotReachable);
    }

    /// A manager on its own object; nothing runs before the next frame.
    AdsManager& Manager(bool consentEnabled = true) {
        GameObject& object = GameObject::Create("AdsManager");
        ConsentScript& consent = object.AddComponent<ConsentScript>();
        consent.SetEnabled(consentEnabled);
        AdsManager& ads = object.AddComponent<AdsManager>();
        ads._consentController = &consent;
        ads.IsTesting = true;
        GameObject& panel = GameObject::Create("AdLoadingPanel", object.transform());
        panel.SetActive(false);
        ads.loadingpanel = &panel;
        return ads;
    }
    /// A manager without the consent flow and without an app-open ad, run until the network
    /// reports its adapters (the first banner follows 0.5 s later).
    AdsManager& InitializedManager() {
        AdsManager& ads = Manager(false);
        ads.showappopenOnLoad = true;
        RunUntil([&ads] { return ads.AdsInitialized; }, 5);
        return ads;
    }

    void Seconds(double seconds) { this->Frames(static_cast<int>(std::lround(seconds * 60))); }
    template <class Condition>
    bool RunUntil(Condition condition, double withinSeconds) {
        for (int frame = 0; frame < std::lround(withinSeconds * 60); ++frame) {
            if (condition()) {
                return true;
            }
            this->Frames(1);
        }
        return condition();
    }

    /// Ad events sent so far with this action and type (AdAnalytics' names).
    static int AdEvents(AdAnalyticsAction action, AdAnalyticsType type, const std::string& unitId = "") {
        int count = 0;
        for (const AnalyticsEvent& event : AnalyticsService::Get().Events()) {
            count += event["kind"] == "ad" && event["action"] == Names::ActionName(action) &&
                             event["adType"] == Names::TypeName(type) &&
                             (unitId.empty() || event["placement"] == unitId)
                         ? 1
                         : 0;
        }
        return count;
    }
    static int LogCount(const std::string& text) {
        int count = 0;
        for (const LogRecord& record : Log::History()) {
            count += record.message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

private:
    using Names = Varek::Utils::AdAnalytics;
};

using AdsTest = AdsTestBase<EngineTest>;

} // namespace ads_test
