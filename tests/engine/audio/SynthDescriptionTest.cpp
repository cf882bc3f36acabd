/*
 * Checks the text format for synthesized sounds: note names become frequencies, voices of notes
 * become samples, and malformed descriptions are refused with a message. The first two tests work
 * on JSON given in the code and need no engine. The last loads the shipped audio folder into the
 * engine's clip library, so it fails if one of the listed files goes missing or stops parsing.
 */
#include "engine/audio/SynthDescription.h"

#include "engine/audio/AudioClipCatalog.h"
#include "engine/audio/AudioClipLibrary.h"
#include "tests/support/EngineTest.h"

#include <cmath>

namespace {

TEST(SynthDescription, NotesNameTheirPitchesAndTheLongestVoiceSetsTheLength) {
    EXPECT_NEAR(SynthDescription::NoteFrequency("A4"), 440.0f, 0.01f);
    EXPECT_NEAR(SynthDescription::NoteFrequency("A5"), 880.0f, 0.01f);
    EXPECT_NEAR(SynthDescription::NoteFrequency("C4"), 261.63f, 0.05f);
    // F sharp and G flat are the same key, so both spellings must give one pitch.
    EXPECT_NEAR(SynthDescription::NoteFrequency("F#2"), SynthDescription::NoteFrequency("Gb2"), 0.01f);
    // A name that is not a note gives 0 instead of a frequency.
    EXPECT_EQ(SynthDescription::NoteFrequency("H4"), 0.0f);

    SynthDescription clip;
    std::string error;
    ASSERT_TRUE(SynthDescription::Parse(nlohmann::json::parse(R"({"name": "T", "bpm": 120, "voices": [
        {"wave": "square", "notes": "A4:1 R:1 C5:2"}, {"wave": "sine", "notes": "A2:1"}]})"),
                                        clip, error))
        << error;
    EXPECT_FLOAT_EQ(clip.LengthSeconds(), 2.0f); // four beats at 120 bpm
    const std::vector<float> samples = clip.Synthesize(8000);
    // The first voice has 1 + 1 + 2 = 4 beats of half a second, so the clip lasts 2 seconds, which
    // is 16000 samples at 8000 a second.
    ASSERT_EQ(samples.size(), 16000u);
    float loudestInRest = 0;
    // Samples 4400 to 7600 are 0.55 to 0.95 seconds, inside the rest that runs from 0.5 to 1.0.
    // The margins keep the fading first note and the coming C5 out of the measurement.
    for (std::size_t i = 4400; i < 7600; ++i) { // the second beat: the rest, past the first note's tail
        loudestInRest = std::max(loudestInRest, std::fabs(samples[i]));
    }
    EXPECT_LT(loudestInRest, 0.35f) << "only the bass voice has ended by then; the rest is quiet";
}

TEST(SynthDescription, BadDescriptionsSayWhatIsWrong) {
    // Each row pairs a description with a phrase its error must contain. The first row lacks a
    // name and also has no voices, and the message must still mention the name.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"voices": []})", "needs a \"name\""},
        {R"({"name": "T", "voices": []})", "non-empty array"},
        {R"({"name": "T", "voices": [{"wave": "organ", "notes": "A4"}]})", "wave must be"},
        {R"({"name": "T", "voices": [{"notes": "Q9:1"}]})", "'Q9:1' is not a note"},
        {R"({"name": "T", "voices": [{"notes": "A4:-1"}]})", "bad length in beats"},
        {R"({"name": "T", "bpm": 0, "voices": [{"notes": "A4"}]})", "bpm must be above 0"},
    };
    for (const auto& [json, phrase] : cases) {
        // A new clip and error for each row keep one row's message from satisfying the next.
        SynthDescription clip;
        std::string error;
        EXPECT_FALSE(SynthDescription::Parse(nlohmann::json::parse(json), clip, error)) << json;
        EXPECT_NE(error.find(phrase), std::string::npos) << error;
    }
}

class AudioClipCatalogTest : public EngineTest {};

TEST_F(AudioClipCatalogTest, TheShippedClipsLoadWithTheirLengths) {
    AudioClipLibrary& clips = engine().GetService<AudioClipLibrary>();
    std::string error;
    // The path starts from the tests directory fixed at build time, so the test does not depend on
    // the working directory.
    ASSERT_TRUE(AudioClipCatalog::Load(std::filesystem::path(SANDLINE_TESTS_DIR) / ".." / "assets" / "audio",
                                       clips, false, error))
        << error;
    for (const char* name :
         {"MenuTheme", "LevelSelectTheme", "GarageTheme", "GameplayTheme", "StuntTheme", "CoinCollect"}) {
        auto clip = clips.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.0f) << name;
    }
}

} // namespace
