/*
 * Runs short scripts against a scene holding one probe component and checks the analytics commands
 * by exit code and error text. A `call` line reaches the probe through the type registry, the
 * probe forwards to the shared AnalyticsService, and the `expect`, `wait-until` and `events` lines
 * then look at what was sent. The table-driven cases cover one script each, while the last test
 * reads the event file that a run leaves behind. The probe's type has to be registered before a
 * scene names it, so the fixture does that first.
 */
#include "app/runner/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/TrackingAuthorizationListener.h"
#include "tests/support/ScenarioHarness.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

void AddAnalyticsCommands(ScenarioRunner& runner);

namespace {

// Sends what a script tells it to, and asks for tracking authorization when it starts: the answer
// arrives as the design event "Tracking:<answer>" one second later.
class AnalyticsProbe : public Component, public TrackingAuthorizationListener {
public:
    // Goes out with each design event, which is why `expect event Race:Won 1` holds in a script
    // that never sets it.
    float value = 1.0f;

    // Reads `value` at the moment of the call, so a script has to `set` it before the `call` whose
    // event should carry it.
    void Design(std::string name) { AnalyticsService::Get().NewDesignEvent(std::move(name), value); }
    void StartLevel(std::string level) {
        AnalyticsService::Get().NewProgressionEvent(ProgressionStatus::Start, std::move(level));
    }
    void CompleteLevel(std::string level) {
        AnalyticsService::Get().NewProgressionEvent(ProgressionStatus::Complete, std::move(level));
    }

    // The answers go through Design and so carry `value` too: a timed-out wait reports
    // `Tracking:authorized=1`.
    void OnNotDetermined() override { Design("Tracking:notDetermined"); }
    void OnRestricted() override { Design("Tracking:restricted"); }
    void OnDenied() override { Design("Tracking:denied"); }
    void OnAuthorized() override { Design("Tracking:authorized"); }

protected:
    // The answer needs a second of script time. Cases that list the sent events without waiting,
    // such as `A=1, A=1`, therefore see no tracking event among them.
    void Start() override { AnalyticsService::Get().RequestTrackingAuthorization(*this); }
};

void RegisterProbe() {
    // SetUp runs before each test, but the registry is global to the process; the static's
    // initializer makes the registration happen once.
    static const bool done = [] {
        RegisterGameTypes();
        TypeRegistry::Global()
            .Add<AnalyticsProbe>("AnalyticsProbe")
            .Field("value", &AnalyticsProbe::value)
            .Operation("Design", &AnalyticsProbe::Design)
            .Operation("StartLevel", &AnalyticsProbe::StartLevel)
            .Operation("CompleteLevel", &AnalyticsProbe::CompleteLevel);
        return true;
    }();
    (void)done;
}

class AnalyticsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterProbe();
        harness_.Scenes(
            {{"Start",
              R"({"scene": "Start", "objects": [{"name": "Probe", "components": [{"type": "AnalyticsProbe"}]}]})"}});
    }
    int Run(const std::string& script) { return harness_.Run(script); }

    ScenarioHarness harness_{"sandline-analytics-runner"};
};

struct ScriptCase {
    const char* name;
    const char* script;
    // 0 when the script ran through, 1 when an expectation failed or a wait timed out, 2 when a
    // line could not be understood.
    int exitCode;
    const char* stderrText; // expected in the failure report; "" for nothing to check
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScriptCase. Failures then show the case's name.
void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.name;
}

// The base fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AnalyticsScriptTest : public AnalyticsCommandsTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(AnalyticsScriptTest, RunsTheScriptToItsExitCode) {
    const ScriptCase& c = GetParam();
    EXPECT_EQ(Run(c.script), c.exitCode) << "stderr:\n" << harness_.err();
    // A substring match, so a case can leave out what varies: `sent at t=` stops just before the
    // time.
    EXPECT_NE(harness_.err().find(c.stderrText), std::string::npos)
        << "wanted: " << c.stderrText << "\nseen: " << harness_.err();
}

// Each name becomes part of a test name, so it must be unique and made of letters, digits or
// underscores. In ShowsOnlyTheLastFew seven events are sent and the report lists five, E3 to E7,
// dropping the oldest two.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AnalyticsScriptTest,
    ::testing::Values(
        ScriptCase{"EventSent",
                   "call AnalyticsProbe.Design \"Race:Won\"\nexpect event Race:Won\nexpect event Race:Won 1\n"
                   "expect events Race:Won 1\nexpect no-event Race:Lost",
                   0, ""},
        ScriptCase{
            "ValuesMatchWithinTolerance",
            "set AnalyticsProbe.value 2.5\ncall AnalyticsProbe.Design \"Drift\"\nexpect event Drift 2.50001",
            0, ""},
        ScriptCase{"WrongValueShowsTheEventsSent",
                   "set AnalyticsProbe.value 2.5\ncall AnalyticsProbe.Design \"Drift\"\nexpect event Drift 3",
                   1, "test.scn:3: expect event Drift 3\n  saw: design events sent: Drift=2.5"},
        ScriptCase{"NothingSentYet", "expect event Race:Won", 1, "saw: no design events sent"},
        ScriptCase{
            "WrongCount",
            "call AnalyticsProbe.Design \"A\"\ncall AnalyticsProbe.Design \"A\"\nexpect events A 2\nexpect "
            "events A 1",
            1, "saw: 2 design events A; design events sent: A=1, A=1"},
        ScriptCase{"ZeroCountHoldsForAnEventNeverSent", "expect events Never 0", 0, ""},
        ScriptCase{"NoEventFails", "call AnalyticsProbe.Design \"A\"\nexpect no-event A", 1,
                   "saw: design event A=1 sent at t="},
        ScriptCase{"ShowsOnlyTheLastFew",
                   "call AnalyticsProbe.Design \"E1\"\ncall AnalyticsProbe.Design \"E2\"\ncall "
                   "AnalyticsProbe.Design \"E3\"\n"
                   "call AnalyticsProbe.Design \"E4\"\ncall AnalyticsProbe.Design \"E5\"\ncall "
                   "AnalyticsProbe.Design \"E6\"\n"
                   "call AnalyticsProbe.Design \"E7\"\nexpect event E8",
                   1, "saw: the last 5 of 7 design events: E3=1, E4=1, E5=1, E6=1, E7=1"},
        ScriptCase{"Progression",
                   "call AnalyticsProbe.StartLevel \"Dunes1\"\nexpect progression Dunes1 start\n"
                   "call AnalyticsProbe.CompleteLevel \"Dunes1\"\nexpect progression Dunes1 complete",
                   0, ""},
        ScriptCase{"ProgressionNotSent",
                   "call AnalyticsProbe.StartLevel \"Dunes1\"\nexpect progression Dunes1 fail", 1,
                   "saw: progression events sent: Dunes1 start"},
        ScriptCase{"ClearForgetsWhatWasSent",
                   "call AnalyticsProbe.Design \"A\"\nevents clear\nexpect no-event A\nexpect events A 0\n"
                   "call AnalyticsProbe.Design \"A\"\nexpect events A 1",
                   0, ""},
        ScriptCase{"WaitForTheTrackingAnswer",
                   "expect no-event Tracking:authorized\nwait-until event Tracking:authorized within 1.5\n"
                   "expect events Tracking:authorized 1",
                   0, ""},
        ScriptCase{"WaitTimesOutWithWhatItSaw", "wait-until event Tracking:denied within 2", 1,
                   "still not true after 2.000000 s: design events sent: Tracking:authorized=1"},
        ScriptCase{"EventNeedsAName", "expect event", 2, "usage: expect event NAME [VALUE]"},
        ScriptCase{"EventValueIsANumber", "expect event A lots", 2, "usage: expect event NAME [VALUE]"},
        ScriptCase{"CountIsAWholeNumber", "expect events A 1.5", 2, "usage: expect events NAME N"},
        ScriptCase{"UnknownStatus", "expect progression Dunes1 done", 2, "start, complete or fail, not done"},
        ScriptCase{"EventsOnlyClears", "events purge", 2, "usage: events clear"}),
    [](const auto& info) { return std::string(info.param.name); });

// `events clear` affects what later expectations see, not the file on disk: A was written before
// the clear and must still be there beside B.
TEST_F(AnalyticsCommandsTest, ClearingLeavesTheFileWhole) {
    EXPECT_EQ(Run("call AnalyticsProbe.Design \"A\"\nevents clear\ncall AnalyticsProbe.Design \"B\""), 0)
        << harness_.err();
    std::ifstream in(harness_.root() / "data" / "analytics.jsonl");
    std::vector<std::string> names;
    // The file holds one JSON object per line, in the order sent.
    for (std::string line; std::getline(in, line);) {
        names.push_back(AnalyticsEvent::parse(line)["name"]);
    }
    // Compares the whole list, so a lost, repeated or reordered event fails. The script lets no
    // time pass, which keeps the tracking answer out of the list.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
}

} // namespace
