/*
 * Covers the start of analytics, the events sent through its facade and by a button component, and
 * the start of the social service. The tests add the components to plain objects, or use the
 * facade directly, then read the initialisation flags and the recorded events from the services.
 * On the iPhone the start waits for the tracking answer, which the SDK configuration supplies.
 */
#include "game/analytics/GAScript.h"

#include "engine/platform/PlatformService.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "game/analytics/GaEventButton.h"
#include "game/analytics/SocialSdkInitialization.h"
#include "sdk/SdkConfig.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/social/SocialService.h"
#include "tests/support/EngineTest.h"

namespace {

class GAScriptTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
    }
    // Needs at least one recorded event, because back() on an empty list is undefined.
    static const AnalyticsEvent& Last() { return AnalyticsService::Get().Events().back(); }
};

TEST_F(GAScriptTest, OffTheIPhoneAnalyticsStartsOnTheFacadesFirstFrameWithoutAPrompt) {
    GameObject::Create("GAScript").AddComponent<GAScript>();
    EXPECT_FALSE(AnalyticsService::Get().IsInitialized());
    Frames(1);
    EXPECT_TRUE(AnalyticsService::Get().IsInitialized());
}

class GAScriptTrackingTest : public GAScriptTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GAScriptTrackingTest, OnTheIPhoneEveryTrackingAnswerStartsAnalytics) {
    // The answer, its delay and the platform are set before the component exists, so its start-up
    // already sees them.
    SdkConfig::Set("analytics", "trackingAuthorization", GetParam());
    SdkConfig::Set("analytics", "trackingAnswerDelay", 1.0);
    PlatformService::Get().device().SetPlatform(RuntimePlatform::IPhonePlayer);
    GameObject::Create("GAScript").AddComponent<GAScript>();
    // 30 frames are 0.5 s, before the 1 s answer delay is over; the 60 that follow reach 1.5 s.
    Frames(30);
    EXPECT_FALSE(AnalyticsService::Get().IsInitialized()) << "nothing starts before the answer";
    Frames(60);
    EXPECT_TRUE(AnalyticsService::Get().IsInitialized());
}

// A refusal is among the answers on purpose: it must not keep analytics from starting.
INSTANTIATE_TEST_SUITE_P(Answers, GAScriptTrackingTest,
                         ::testing::Values("notDetermined", "restricted", "denied", "authorized"));

TEST_F(GAScriptTest, EventsCarryTheirValuesZeroIncluded) {
    GAScript& facade = GAScript::Instance();
    facade.SendEvent("NewModeUnlocked", 0);
    EXPECT_EQ(Last()["kind"], "design");
    EXPECT_EQ(Last()["name"], "NewModeUnlocked");
    // A zero must arrive as a value and not be treated as a missing one.
    EXPECT_EQ(Last()["value"], 0.0);
    facade.LevelProgression("StuntMode", 2);
    EXPECT_EQ(Last()["status"], "complete");
    // False marks money spent, recorded as a sink. The item fields are present but empty.
    GAScript::SendEconomyEvent(false, 50);
    EXPECT_EQ(Last()["flow"], "sink");
    EXPECT_EQ(Last()["currency"], "Cash");
    EXPECT_EQ(Last()["amount"], 50.0);
    EXPECT_EQ(Last()["itemType"], "");
    EXPECT_EQ(Last()["itemId"], "");
}

TEST_F(GAScriptTest, AnEventButtonSendsItsEventOnEachClickAndDoesNothingWithoutAButton) {
    GameObject& withButton = GameObject::Create("Shop");
    // The object stays off while it is put together, so the event name is set before activation.
    withButton.SetActive(false);
    Button& button = withButton.AddComponent<Button>();
    withButton.AddComponent<GaEventButton>().eventToSend = "ShopOpened";
    withButton.SetActive(true);
    button.OnPointerClick();
    button.OnPointerClick();
    int sent = 0;
    for (const auto& event : AnalyticsService::Get().Events()) {
        sent += event["name"] == "ShopOpened" ? 1 : 0;
    }
    EXPECT_EQ(sent, 2);

    // This object has no Button; comparing totals shows that no event of any name was sent.
    const std::size_t before = AnalyticsService::Get().Events().size();
    GameObject::Create("Plain").AddComponent<GaEventButton>().eventToSend = "Nothing";
    EXPECT_EQ(AnalyticsService::Get().Events().size(), before);
}

TEST_F(GAScriptTest, SocialStartUpInitialisesOnceAndReportsEveryActivation) {
    GameObject::Create("Social").AddComponent<SocialSdkInitialization>();
    Frames(60);
    EXPECT_TRUE(SocialService::Get().IsInitialized());
    EXPECT_EQ(SocialService::Get().ActivationCount(), 1);
    // The service is already initialised, so the second component reports its activation at once,
    // without a frame.
    GameObject::Create("SocialAgain").AddComponent<SocialSdkInitialization>();
    EXPECT_EQ(SocialService::Get().ActivationCount(), 2);
}

} // namespace
