/*
 * Drives AnalyticsService through a stepped engine and checks both the events it records and its
 * delayed answer to a tracking authorization request. An event is followed along its two ways out,
 * the line in analytics.jsonl and the entry in Events(), which must agree. For authorization, the
 * configuration is set first, then a listener is handed over, and frames are run until one of its
 * four methods is called. Frames(n) advances n sixtieths of a second, so an answer can be pinned
 * to one exact frame.
 */
#include "sdk/analytics/AnalyticsService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "sdk/SdkConfig.h"
#include "sdk/analytics/TrackingAuthorizationListener.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScratchPath.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

class AnalyticsServiceTest : public DataFolderEngineTest {
protected:
    // Opens the file anew on each call, so the result is what has reached the disk by then. If the
    // file does not exist yet, the first getline fails and the list is empty.
    std::vector<std::string> FileLines() const {
        std::vector<std::string> lines;
        std::ifstream in(dataFolder() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

struct LineCase {
    const char* name;
    std::function<void(AnalyticsService&)> send;
    const char* line;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class AnalyticsLineTest : public AnalyticsServiceTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(AnalyticsLineTest, WritesTheEventAsOneLineInItsFixedFormat) {
    AnalyticsService& analytics = AnalyticsService::Get();
    analytics.Initialize();
    // Sets the run's time to 0.25 before the event is sent, which is the "t" in the expected
    // lines. A quarter is exact in binary, so it prints without rounding digits.
    engine().Step(0.25);
    GetParam().send(analytics);

    const std::vector<std::string> lines = FileLines(); // read while running: each line is flushed
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], GetParam().line);
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0], AnalyticsEvent::parse(lines[0]));
}

// The numbers check the conversion from float: 0.1f must be written as 0.1, not as the
// 0.10000000149 that plain widening to double gives, and the whole amount 250 appears as 250.0.
// Empty item fields are written as empty strings, not left out.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnalyticsLineTest,
    ::testing::Values(
        LineCase{"Design", [](AnalyticsService& a) { a.NewDesignEvent("Race:Won", 0.1f); },
                 R"({"t":0.25,"kind":"design","name":"Race:Won","value":0.1,"initialized":true})"},
        LineCase{"ProgressionStart",
                 [](AnalyticsService& a) { a.NewProgressionEvent(ProgressionStatus::Start, "L1"); },
                 R"({"t":0.25,"kind":"progression","status":"start","level":"L1","initialized":true})"},
        LineCase{"ProgressionComplete",
                 [](AnalyticsService& a) { a.NewProgressionEvent(ProgressionStatus::Complete, "L2"); },
                 R"({"t":0.25,"kind":"progression","status":"complete","level":"L2","initialized":true})"},
        LineCase{"ProgressionFail",
                 [](AnalyticsService& a) { a.NewProgressionEvent(ProgressionStatus::Fail, "L3"); },
                 R"({"t":0.25,"kind":"progression","status":"fail","level":"L3","initialized":true})"},
        LineCase{
            "ResourceSource",
            [](AnalyticsService& a) { a.NewResourceEvent(ResourceFlow::Source, "Cash", 250, "", ""); },
            R"({"t":0.25,"kind":"resource","flow":"source","currency":"Cash","amount":250.0,"itemType":"","itemId":"")"
            R"(,"initialized":true})"},
        LineCase{
            "ResourceSink",
            [](AnalyticsService& a) { a.NewResourceEvent(ResourceFlow::Sink, "Cash", 1.5f, "Car", "Dune"); },
            R"({"t":0.25,"kind":"resource","flow":"sink","currency":"Cash","amount":1.5,"itemType":"Car",)"
            R"("itemId":"Dune","initialized":true})"},
        LineCase{
            "Ad", [](AnalyticsService& a) { a.NewAdEvent("show", "rewarded", "net", "garage"); },
            R"({"t":0.25,"kind":"ad","action":"show","adType":"rewarded","network":"net","placement":"garage",)"
            R"("initialized":true})"},
        LineCase{"Impression",
                 [](AnalyticsService& a) {
                     // revenue is given first but adUnit is expected first: nlohmann::json keeps
                     // object keys sorted, so the order of the initializer is lost in the nested
                     // data.
                     a.AddImpressionEvent("net", nlohmann::json{{"revenue", 0.25}, {"adUnit", "banner"}});
                 },
                 R"({"t":0.25,"kind":"impression","network":"net","data":{"adUnit":"banner","revenue":0.25},)"
                 R"("initialized":true})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag is taken when the event is recorded: initializing afterwards must not change "Early",
// in the file or in memory.
TEST_F(AnalyticsServiceTest, EventsBeforeInitializeAreRecordedAtOnceMarkedUninitialized) {
    AnalyticsService& analytics = AnalyticsService::Get();
    analytics.NewDesignEvent("Early", 1);
    EXPECT_EQ(FileLines().size(), 1u) << "an early event is not held back";
    analytics.Initialize();
    analytics.NewDesignEvent("Late", 1);

    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(AnalyticsEvent::parse(lines[0])["initialized"], false);
    EXPECT_EQ(AnalyticsEvent::parse(lines[1])["initialized"], true);
    ASSERT_EQ(analytics.Events().size(), 2u);
    EXPECT_EQ(analytics.Events()[0]["name"], "Early");
    EXPECT_EQ(analytics.Events()[0]["initialized"], false);
}

TEST_F(AnalyticsServiceTest, TheFileKeepsEveryRunWhileMemoryIsPerRunAndClearable) {
    AnalyticsService::Get().Initialize();
    AnalyticsService::Get().NewDesignEvent("First", 1);
    AnalyticsService::Get().Clear();
    EXPECT_TRUE(AnalyticsService::Get().Events().empty());
    Restart();
    EXPECT_FALSE(AnalyticsService::Get().IsInitialized());
    EXPECT_TRUE(AnalyticsService::Get().Events().empty());
    AnalyticsService::Get().NewDesignEvent("Second", 2);

    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"First\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"Second\""), std::string::npos);
}

TEST_F(AnalyticsServiceTest, TheTimeStampIsTheRunsUnscaledTime) {
    // With the scale at 0 the scaled time stands still, so a stamp of 1.5 (90 frames / 60) has to
    // come from the unscaled clock.
    Time::SetTimeScale(0);
    Frames(90);
    AnalyticsService::Get().NewDesignEvent("Paused", 1);
    EXPECT_NEAR(AnalyticsService::Get().Events().back()["t"].get<double>(), 1.5, 1e-9);
}

// --- tracking authorization ----------------------------------------------------------------------

struct Answers {
    std::vector<std::string> calls;
    std::uint64_t frame = 0;
    void Heard(const char* answer) {
        calls.push_back(answer);
        frame = Time::frameCount();
    }
};

// A listener that is also a component, so it can be destroyed with its object while a request is
// pending. What it hears is stored outside it, which lets a test read the record after the
// component is gone.
class PrivacyGate : public Component, public TrackingAuthorizationListener {
public:
    // Not owned. It must be set before an answer can arrive, as the four methods use it without a
    // check.
    Answers* answers = nullptr;
    void OnNotDetermined() override { answers->Heard("notDetermined"); }
    void OnRestricted() override { answers->Heard("restricted"); }
    void OnDenied() override { answers->Heard("denied"); }
    void OnAuthorized() override { answers->Heard("authorized"); }
};

struct PlainListener final : TrackingAuthorizationListener {
    Answers answers;
    void OnNotDetermined() override { answers.Heard("notDetermined"); }
    void OnRestricted() override { answers.Heard("restricted"); }
    void OnDenied() override { answers.Heard("denied"); }
    void OnAuthorized() override { answers.Heard("authorized"); }
};

struct AnswerCase {
    const char* name;
    nlohmann::json configured; // null: not set
    const char* heard;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class TrackingAnswerTest : public AnalyticsServiceTest, public ::testing::WithParamInterface<AnswerCase> {};

// With a delay of 0.5 s the answer is due on frame 30: 29 frames are 0.483 s, and one more reaches
// 0.5. The 60 frames after that show that a request is answered once and not repeated.
TEST_P(TrackingAnswerTest, CallsTheListenerMethodOfTheConfiguredAnswerAfterTheDelayInRealTime) {
    if (!GetParam().configured.is_null()) {
        SdkConfig::Set("analytics", "trackingAuthorization", GetParam().configured);
    }
    SdkConfig::Set("analytics", "trackingAnswerDelay", 0.5);
    Time::SetTimeScale(0); // the delay is real time
    Answers answers;
    PrivacyGate& gate = GameObject::Create("Gate").AddComponent<PrivacyGate>();
    gate.answers = &answers;
    AnalyticsService::Get().RequestTrackingAuthorization(gate);

    Frames(29);
    EXPECT_TRUE(answers.calls.empty());
    Frames(1);
    EXPECT_EQ(answers.calls, std::vector<std::string>{GetParam().heard});
    EXPECT_EQ(answers.frame, 30u);
    Frames(60);
    EXPECT_EQ(answers.calls.size(), 1u);
}

// The last three rows share the fallback: a missing setting, an unknown name and a value that is
// no text all end in authorized. The nullptr turns into a JSON null, for which the test skips the
// Set call.
INSTANTIATE_TEST_SUITE_P(Answers, TrackingAnswerTest,
                         ::testing::Values(AnswerCase{"NotDetermined", "notDetermined", "notDetermined"},
                                           AnswerCase{"Restricted", "restricted", "restricted"},
                                           AnswerCase{"Denied", "denied", "denied"},
                                           AnswerCase{"Authorized", "authorized", "authorized"},
                                           AnswerCase{"NotConfigured", nullptr, "authorized"},
                                           AnswerCase{"UnknownName", "maybe", "authorized"},
                                           AnswerCase{"NotAText", 3, "authorized"}),
                         [](const auto& info) { return std::string(info.param.name); });

// No frame is run before the log is checked, so the setting must be read and reported inside the
// request, not when the answer falls due.
TEST_F(AnalyticsServiceTest, ABadAnswerInTheConfigIsReported) {
    SdkConfig::Set("analytics", "trackingAuthorization", "maybe");
    PlainListener listener;
    AnalyticsService::Get().RequestTrackingAuthorization(listener);
    EXPECT_TRUE(Logged("trackingAuthorization \"maybe\" is none of"));
}

TEST_F(AnalyticsServiceTest, TheDefaultDelayIsOneSecondAndAPlainListenerIsCalledToo) {
    PlainListener listener;
    AnalyticsService::Get().RequestTrackingAuthorization(listener);
    Frames(59);
    EXPECT_TRUE(listener.answers.calls.empty());
    Frames(1);
    EXPECT_EQ(listener.answers.calls, std::vector<std::string>{"authorized"});
}

TEST_F(AnalyticsServiceTest, AListenerDestroyedBeforeTheAnswerIsNotCalled) {
    Answers answers;
    PrivacyGate& gate = GameObject::Create("Gate").AddComponent<PrivacyGate>();
    gate.answers = &answers;
    AnalyticsService::Get().RequestTrackingAuthorization(gate);
    Frames(10);
    Object::Destroy(gate.gameObject());
    Frames(120);
    EXPECT_TRUE(answers.calls.empty());
}

// Makes a second request from inside the first answer. The count limits this to one repeat;
// otherwise each answer would cause another.
class AskingAgain : public Component, public TrackingAuthorizationListener {
public:
    int heard = 0;
    void OnNotDetermined() override {}
    void OnRestricted() override {}
    void OnDenied() override {}
    void OnAuthorized() override {
        if (++heard == 1) {
            AnalyticsService::Get().RequestTrackingAuthorization(*this);
        }
    }
};

TEST_F(AnalyticsServiceTest, AListenerMayAskAgainFromItsAnswer) {
    // Even without a delay the answer waits for a frame. The repeat made during frame 1 must not
    // be picked up in that same frame, or heard would jump from 0 to 2.
    SdkConfig::Set("analytics", "trackingAnswerDelay", 0);
    AskingAgain& asker = GameObject::Create("Asker").AddComponent<AskingAgain>();
    AnalyticsService::Get().RequestTrackingAuthorization(asker);
    EXPECT_EQ(asker.heard, 0) << "never answered inside the request";
    Frames(1);
    EXPECT_EQ(asker.heard, 1) << "the second request waits for the next frame";
    Frames(1);
    EXPECT_EQ(asker.heard, 2);
}

} // namespace
