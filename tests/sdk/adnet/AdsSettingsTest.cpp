/*
 * Checks how AdsSettings takes in, stores and reads the settings of the ad SDKs. Apply gets a key
 * and a value as text and puts a good pair into SdkConfig, Validate goes over what the config
 * holds, and Choice and Seconds read single settings back.
 */
#include "sdk/adnet/AdsSettings.h"

#include "sdk/SdkConfig.h"
#include "tests/support/EngineTest.h"

#include <string>

namespace {

class AdsSettingsTest : public EngineTest {};

struct PairCase {
    const char* name;
    const char* key;
    const char* value;
    const char* error; // empty: accepted
};

class AdsCommandPairTest : public AdsSettingsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(AdsCommandPairTest, APairIsStoredOnlyWhenItsKeyAndValueAreKnown) {
    std::string error;
    const bool applied = AdsSettings::Apply(GetParam().key, GetParam().value, error);
    // A case is accepted exactly when it names no error; otherwise its text need only be a part of
    // the message.
    EXPECT_EQ(applied, std::string(GetParam().error).empty()) << error;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// TrailingJunk shows that the whole value has to be a number, so 1s is refused, and UnknownFormat
// that the part after the dot is checked too.
INSTANTIATE_TEST_SUITE_P(
    Pairs, AdsCommandPairTest,
    ::testing::Values(PairCase{"Adapters", "adapters", "mixed", ""},
                      PairCase{"Seconds", "latency", "0.25", ""},
                      PairCase{"FormatFill", "fill.appopen", "error", ""},
                      PairCase{"ConsentStatus", "consent", "required", ""},
                      PairCase{"Dependencies", "dependencies", "missing", ""},
                      PairCase{"UnknownKey", "fil", "yes", "unknown ads setting \"fil\""},
                      PairCase{"BadChoice", "show", "maybe", "must be one of ok|fail"},
                      PairCase{"NegativeSeconds", "close", "-1", "seconds >= 0"},
                      PairCase{"WordForSeconds", "init", "soon", "seconds >= 0"},
                      PairCase{"TrailingJunk", "latency", "1s", "seconds >= 0"},
                      PairCase{"UnknownFormat", "fill.native", "yes", "unknown ads setting"}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST_F(AdsSettingsTest, AppliedPairsLandInTheirSdksSections) {
    std::string error;
    ASSERT_TRUE(AdsSettings::Apply("consent", "obtained", error));
    ASSERT_TRUE(AdsSettings::Apply("close", "1.5", error));
    // The bare key consent is stored as status in the consent section, while close stays in ads
    // and is read back as a number. fill.banner was not set here and still reads as yes.
    EXPECT_EQ(SdkConfig::Section("consent").at("status"), "obtained");
    EXPECT_EQ(AdsSettings::Seconds("ads", "close"), 1.5);
    EXPECT_EQ(AdsSettings::Choice("ads", "fill.banner"), "yes");
}

TEST_F(AdsSettingsTest, TheConfigIsCheckedKeyByKey) {
    std::string error;
    EXPECT_TRUE(AdsSettings::Validate(error)) << error;
    SdkConfig::Set("ads", "fill.banner", "sometimes");
    EXPECT_FALSE(AdsSettings::Validate(error));
    EXPECT_EQ(error, "ads.fill.banner must be one of yes|no|error, not \"sometimes\"");
    // Drops the bad value just set, so that the next message can only be about the next key.
    Restart();
    // A string, not the number 1: Apply converts text, but a value in the config must already be a
    // JSON number.
    SdkConfig::Set("consent", "formDelay", "1");
    EXPECT_FALSE(AdsSettings::Validate(error));
    EXPECT_EQ(error, "consent.formDelay must be a number of seconds >= 0, not \"1\"");
    Restart();
    SdkConfig::Set("appplatform", "colour", "red");
    EXPECT_FALSE(AdsSettings::Validate(error));
    EXPECT_EQ(error, "unknown SDK config key appplatform.colour");
}

TEST_F(AdsSettingsTest, ABadStoredValueIsLoggedAndTheDefaultUsed) {
    // Set does not check what it stores, so a number can sit where a choice belongs until Choice
    // reads it.
    SdkConfig::Set("ads", "reward", 1);
    EXPECT_EQ(AdsSettings::Choice("ads", "reward"), "yes");
    EXPECT_TRUE(Logged("ads.reward must be one of yes|no"));
}

} // namespace
