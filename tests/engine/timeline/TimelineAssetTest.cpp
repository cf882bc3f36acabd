/*
 * Checks how timelines are read from JSON, first one document at a time through
 * TimelineAsset::Parse, then a whole folder through TimelineCatalog::Load into TimelineLibrary.
 * Parse reports a failure as a JSON pointer and a reason, and the catalogue puts the file name in
 * front of it. The catalogue tests need a running engine and a scratch folder, while the parse
 * tests need neither.
 */
#include "engine/timeline/TimelineAsset.h"

#include "engine/timeline/TimelineCatalog.h"
#include "engine/timeline/TimelineLibrary.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScratchPath.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

TEST(TimelineAssetParse, ReadsSpansFromBothTrackKindsAndSortsTheSignals) {
    const auto document = nlohmann::json::parse(R"({
        "duration": 4,
        "tracks": [
            {"kind": "activation", "binding": "Rig", "clips": [{"start": 0, "end": 1}, {"start": 2, "end": 4}]},
            {"kind": "camera", "shots": [{"camera": "Wide", "start": 0, "end": 3}]}
        ],
        "signals": [{"signal": "End", "time": 3.9}, {"signal": "Start", "time": 0}]
    })");
    // The starting name and duration differ from the expected ones, so the checks show that Parse
    // replaced both.
    TimelineAsset asset("Any", 1.0);
    std::string error;
    ASSERT_TRUE(TimelineAsset::Parse("Cut", document, asset, error)) << error;
    EXPECT_EQ(asset.name(), "Cut");
    EXPECT_EQ(asset.duration(), 4.0);
    // Two activation clips and one camera shot make three spans. They keep the order of the
    // tracks, so the shot has index 2.
    ASSERT_EQ(asset.spans().size(), 3u);
    EXPECT_EQ(asset.spans()[2].binding, "Wide");
    ASSERT_EQ(asset.markers().size(), 2u);
    // The file lists End first; Start leads here because markers are sorted by time.
    EXPECT_EQ(asset.markers()[0].signal, "Start");
}

// One rejected document and the exact error it must give. The name becomes part of the test's
// name, so it has to be unique and free of spaces and punctuation.
struct BadTimeline {
    const char* name;
    const char* json;
    const char* error;
};

class TimelineAssetRejects : public ::testing::TestWithParam<BadTimeline> {};

TEST_P(TimelineAssetRejects, WithThePointerAndTheReason) {
    TimelineAsset asset("Any", 1.0);
    std::string error;
    // nlohmann's parse throws on malformed text, so each case must be well-formed JSON with wrong
    // content. Syntax errors are covered by the catalogue test below.
    EXPECT_FALSE(TimelineAsset::Parse("Cut", nlohmann::json::parse(GetParam().json), asset, error));
    EXPECT_EQ(error, GetParam().error);
}

// Each case holds one mistake, as the whole error text is compared. In ClipPastTheEnd the clip
// ends at 2 in a timeline of 1 s, so the message gives the value and the allowed range, 0..1.0.
INSTANTIATE_TEST_SUITE_P(
    BadData, TimelineAssetRejects,
    ::testing::Values(
        BadTimeline{"NoDuration", R"({"tracks": []})", "/duration: a number of seconds is required"},
        BadTimeline{"ZeroDuration", R"({"duration": 0})", "/duration: must be more than 0"},
        BadTimeline{"UnknownField", R"({"duration": 1, "loop": true})", "/loop: unknown field"},
        BadTimeline{"UnknownKind", R"({"duration": 1, "tracks": [{"kind": "audio"}]})",
                    "/tracks/0/kind: \"audio\" is not a track kind (activation, camera)"},
        BadTimeline{
            "ClipPastTheEnd",
            R"({"duration": 1, "tracks": [{"kind": "activation", "binding": "A", "clips": [{"start": 0, "end": 2}]}]})",
            "/tracks/0/clips/0/end: 2 is outside 0..1.0"},
        BadTimeline{
            "EmptySpan",
            R"({"duration": 1, "tracks": [{"kind": "camera", "shots": [{"camera": "C", "start": 0.5, "end": 0.5}]}]})",
            "/tracks/0/shots/0/end: must come after start"},
        BadTimeline{"ShotWithoutCamera",
                    R"({"duration": 1, "tracks": [{"kind": "camera", "shots": [{"start": 0, "end": 1}]}]})",
                    "/tracks/0/shots/0/camera: a non-empty text is required"},
        BadTimeline{"SignalWithoutName", R"({"duration": 1, "signals": [{"time": 0.5}]})",
                    "/signals/0/signal: a non-empty text is required"},
        BadTimeline{"TracksNotAnArray", R"({"duration": 1, "tracks": {}})", "/tracks: an array is required"}),
    [](const ::testing::TestParamInfo<BadTimeline>& info) { return std::string(info.param.name); });

class TimelineCatalogTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Clears files an interrupted run may have left, which Load would otherwise pick up as
        // well.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        EngineTest::TearDown();
    }
    void Write(const std::string& file, const std::string& text) { std::ofstream(folder_ / file) << text; }

    std::filesystem::path folder_ = ScratchPath("sandline-timelines");
};

TEST_F(TimelineCatalogTest, NamesEachTimelineAfterItsFileAndEveryBadFileWithItsPointer) {
    Write("Good.json", R"({"duration": 2})");
    Write("Bad.json", R"({"duration": 2, "signals": [{"signal": "X", "time": 3}]})");
    Write("Broken.json", "{");
    std::string error;
    EXPECT_FALSE(TimelineCatalog::Load(folder_, error));
    // Load returned false, yet the good file is registered: a bad file keeps only itself out of
    // the library.
    EXPECT_NE(TimelineLibrary::Find("Good"), nullptr);
    EXPECT_EQ(TimelineLibrary::Find("Bad"), nullptr);
    // The signal's time of 3 lies beyond the file's duration of 2.
    EXPECT_NE(error.find("Bad.json: /signals/0/time: 3 is outside 0..2.0"), std::string::npos) << error;
    EXPECT_NE(error.find("Broken.json: malformed JSON"), std::string::npos) << error;
}

TEST_F(TimelineCatalogTest, AFreshEngineStartsWithAnEmptyLibrary) {
    Write("Good.json", R"({"duration": 2})");
    std::string error;
    ASSERT_TRUE(TimelineCatalog::Load(folder_, error)) << error;
    // The library is reached through static calls and would carry entries from one engine to the
    // next if a restart did not empty it.
    Restart();
    EXPECT_EQ(TimelineLibrary::Find("Good"), nullptr);
}

} // namespace
