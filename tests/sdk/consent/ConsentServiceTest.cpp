/*
 * Plays the consent flow against ConsentService, with the region's status, the player's answer and
 * failures set through SdkConfig. Gather requests an update and, if that succeeds, asks for the
 * form; both callbacks append to seen, so its contents show which steps ran and in what order.
 * Since the update and the scripted answer take time, frames must run before results can be read.
 * The later tests cover what a restart keeps: an obtained consent is read back from consent.json,
 * while a dismissed form is not remembered.
 */
#include "sdk/consent/ConsentService.h"

#include "sdk/SdkConfig.h"
#include "tests/support/EngineTest.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Runs the flow the game runs: update, then the form if needed; writes what each step reported.
class ConsentServiceTest : public DataFolderEngineTest {
protected:
    // The default 120 frames are 2 s, enough for the 0.2 s update followed by the scripted answer
    // after 1 s. Smaller counts stop the flow part-way, for example with the form still open.
    void Gather(int frames = 120) {
        ConsentService& consent = ConsentService::Get();
        consent.Update(ConsentRequestParameters{}, [this](std::optional<FormError> error) {
            seen.push_back(error ? "update failed: " + error->Message() : "updated");
            // A failed update ends the flow, so no form entry follows it in seen.
            if (error) {
                return;
            }
            ConsentService::Get().LoadAndShowConsentFormIfRequired(
                [this](std::optional<FormError> formError) {
                    seen.push_back(formError ? "form failed: " + formError->Message() : "form done");
                });
        });
        Frames(frames);
    }
    std::vector<std::string> seen;
};

// status and form go into the configuration; formResult is the entry that must follow "updated" in
// seen.
struct FlowCase {
    const char* name;
    const char* status;
    const char* form;
    ConsentStatus expected;
    bool canRequestAds;
    const char* formResult;
};

class ConsentFlowTest : public ConsentServiceTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(ConsentFlowTest, TheRegionAndThePlayersAnswerDecideTheStatus) {
    SdkConfig::Set("consent", "status", GetParam().status);
    SdkConfig::Set("consent", "form", GetParam().form);
    Gather();
    EXPECT_EQ(seen, (std::vector<std::string>{"updated", GetParam().formResult}));
    EXPECT_EQ(ConsentService::Get().GetConsentStatus(), GetParam().expected);
    EXPECT_EQ(ConsentService::Get().CanRequestAds(), GetParam().canRequestAds);
    EXPECT_FALSE(ConsentService::Get().IsFormShowing());
}

// "form done" also comes when no form was needed: AlreadyObtained is scripted to dismiss, yet
// stays Obtained. When consent is required, a dismissed or failed form leaves the status at
// Required, and ads may not be requested.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentFlowTest,
    ::testing::Values(
        FlowCase{"NotRequired", "not-required", "accept", ConsentStatus::NotRequired, true, "form done"},
        FlowCase{"AlreadyObtained", "obtained", "dismiss", ConsentStatus::Obtained, true, "form done"},
        FlowCase{"RequiredAndAccepted", "required", "accept", ConsentStatus::Obtained, true, "form done"},
        FlowCase{"RequiredAndDismissed", "required", "dismiss", ConsentStatus::Required, false, "form done"},
        FlowCase{"RequiredAndTheFormFails", "required", "error", ConsentStatus::Required, false,
                 "form failed: The consent form could not be loaded."}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST_F(ConsentServiceTest, TheStatusIsUnknownUntilTheFirstUpdateAndTheFormWaitsForThePlayer) {
    SdkConfig::Set("consent", "status", "required");
    ConsentService& consent = ConsentService::Get();
    EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(consent.CanRequestAds());
    Gather(12); // the update takes 0.2 s, then the form opens
    EXPECT_EQ(seen, std::vector<std::string>{"updated"});
    EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(consent.IsConsentFormAvailable());
    EXPECT_TRUE(consent.IsFormShowing());
    Frames(59); // the scripted player answers after 1 s
    EXPECT_TRUE(consent.IsFormShowing());
    Frames(1);
    EXPECT_FALSE(consent.IsFormShowing());
    EXPECT_EQ(seen.back(), "form done");
}

TEST_F(ConsentServiceTest, ThePlayersOwnAnswerComesBeforeTheScriptedOneAndOnlyOnce) {
    SdkConfig::Set("consent", "status", "required");
    SdkConfig::Set("consent", "form", "accept");
    // The update completes and the form opens by frame 12, so after 13 frames the player can
    // answer, long before the script does.
    Gather(13);
    ConsentService::Get().PlayerDismisses();
    EXPECT_TRUE(ConsentService::Get().IsFormShowing());
    // The answer is taken up on the next frame. The 120 frames after it outlast the scripted
    // accept, which must neither change the status nor add a second "form done".
    Frames(1);
    EXPECT_EQ(ConsentService::Get().GetConsentStatus(), ConsentStatus::Required);
    Frames(120);
    EXPECT_EQ(seen, (std::vector<std::string>{"updated", "form done"}));
    EXPECT_EQ(ConsentService::Get().GetConsentStatus(), ConsentStatus::Required);
}

TEST_F(ConsentServiceTest, AFailedUpdateReportsItsErrorAndLeavesTheStatus) {
    SdkConfig::Set("consent", "update", "error");
    Gather();
    EXPECT_EQ(seen, std::vector<std::string>{"update failed: Consent information update failed: the service "
                                             "did not answer."});
    EXPECT_EQ(ConsentService::Get().GetConsentStatus(), ConsentStatus::Unknown);
}

TEST_F(ConsentServiceTest, AnObtainedConsentIsRememberedSoTheNextLaunchAsksNothing) {
    SdkConfig::Set("consent", "status", "required");
    Gather();
    ASSERT_EQ(ConsentService::Get().GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "consent.json"));
    // Saving must leave no temporary file beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "consent.json.tmp"));

    Restart();
    SdkConfig::Set("consent", "status", "required");
    // Read before an update has been requested in this run, so the status has to come from the
    // file.
    EXPECT_EQ(ConsentService::Get().GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(ConsentService::Get().CanRequestAds());
    seen.clear();
    Gather();
    EXPECT_EQ(seen, (std::vector<std::string>{"updated", "form done"}));
    EXPECT_EQ(ConsentService::Get().GetConsentStatus(), ConsentStatus::Obtained);
}

TEST_F(ConsentServiceTest, ADismissedFormIsNotRememberedAndResetForgetsTheFile) {
    SdkConfig::Set("consent", "status", "required");
    SdkConfig::Set("consent", "form", "dismiss");
    Gather();
    Restart();
    EXPECT_EQ(ConsentService::Get().GetConsentStatus(), ConsentStatus::Unknown);

    SdkConfig::Set("consent", "status", "obtained");
    Gather();
    ConsentService::Get().Reset();
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "consent.json"));
    Restart();
    EXPECT_EQ(ConsentService::Get().GetConsentStatus(), ConsentStatus::Unknown);
}

TEST_F(ConsentServiceTest, AnUnreadableConsentFileIsIgnoredWithAWarning) {
    // Written before Restart so that the new run meets the broken file when it loads its consent.
    std::ofstream(dataFolder() / "consent.json") << "{not json";
    Restart();
    EXPECT_EQ(ConsentService::Get().GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_TRUE(Logged("ignoring the unreadable consent file"));
}

TEST_F(ConsentServiceTest, ADebugGeographyStandsInForTheRegionAndTheRequestIsKept) {
    SdkConfig::Set("consent", "status", "not-required");
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = true;
    // The debug geography wins over the configured region: the setting alone would give
    // NotRequired, but EEA leads to Required.
    parameters.consentDebugSettings.debugGeography = ConsentDebugSettings::DebugGeography::EEA;
    ConsentService::Get().Update(parameters, nullptr);
    Frames(13);
    EXPECT_EQ(ConsentService::Get().GetConsentStatus(), ConsentStatus::Required);
    ASSERT_TRUE(ConsentService::Get().LastRequest().has_value());
    EXPECT_TRUE(ConsentService::Get().LastRequest()->tagForUnderAgeOfConsent);
}

} // namespace
