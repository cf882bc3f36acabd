#include "app/runner/ScenarioRunner.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "tests/support/ScenarioHarness.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>

namespace {

class TestCounter : public Component {
public:
    int count = 0;
    std::string label = "idle";
    Ref<GameObject> buddy;
    static inline int launches = 0;

    void Bump() { ++count; }
    void Add(int amount) { count += amount; }
    void Rename(std::string text) { label = std::move(text); }

protected:
    void Awake() override { ++launches; }
};

void RegisterTestTypes() {
    static const bool done = [] {
        RegisterGameTypes();
        TypeRegistry::Global()
            .Add<TestCounter>("TestCounter")
            .Field("count", &TestCounter::count)
            .Field("label", &TestCounter::label)
            .Field("buddy", &TestCounter::buddy)
            .Static("launches", &TestCounter::launches)
            .Operation("Bump", &TestCounter::Bump)
            .Operation("Add", &TestCounter::Add)
            .Operation("Rename", &TestCounter::Rename);
        return true;
    }();
    (void)done;
}

const char* kStartScene = R"({
  "scene": "Start",
  "objects": [
    { "id": "counter", "name": "Counter",
      "components": [ { "type": "TestCounter", "fields": { "buddy": {"ref": "buddy"} } } ],
      "children": [ { "id": "buddy", "name": "Buddy" }, { "name": "Hidden", "active": false } ] }
  ]
})";
const char* kNextScene = R"({ "scene": "Next", "objects": [
  { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [
    { "name": "Go", "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [-300, 0], "sizeDelta": [200, 100] } },
      { "type": "Image" },
      { "type": "Button", "fields": { "onClick": [ { "target": { "ref": "label" },
                                                      "operation": "SetActive", "argument": false } ] } } ] },
    { "name": "Locked", "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [0, 0], "sizeDelta": [200, 100] } },
      { "type": "Image" }, { "type": "Button", "fields": { "interactable": false } } ] },
    { "name": "Covered", "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [300, 0], "sizeDelta": [200, 100] } },
      { "type": "Image" }, { "type": "Button" } ] },
    { "name": "Cover", "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [300, 0], "sizeDelta": [400, 300] } },
      { "type": "Image" } ] },
    { "name": "Hidden", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ] },
    { "id": "label", "name": "Label", "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [0, 300] } },
      { "type": "Text", "fields": { "text": "idle", "raycastTarget": false } } ] }
  ] }
] })";

class ScenarioRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        harness_.Scenes({{"Start", kStartScene}, {"Next", kNextScene}});
    }
    void Write(const std::string& relative, const std::string& text) { harness_.Write(relative, text); }
    int Run(const std::string& script, const std::string& firstScene = "") {
        return harness_.Run(script, firstScene);
    }
    std::string out() const { return harness_.out(); }
    std::string err() const { return harness_.err(); }

    ScenarioHarness harness_{"sandline-runner"};
};

struct ScriptCase {
    const char* name;
    const char* script;
    int exitCode;
    const char* output; // expected on stdout (exit 0) or stderr (otherwise); "" for nothing to check
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.name;
}

class ScenarioScriptTest : public ScenarioRunnerTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScenarioScriptTest, RunsTheScriptToItsExitCode) {
    const ScriptCase& c = GetParam();
    EXPECT_EQ(Run(c.script), c.exitCode) << "stdout:\n" << out() << "stderr:\n" << err();
    const std::string& seen = c.exitCode == 0 ? out() : err();
    EXPECT_NE(seen.find(c.output), std::string::npos) << "wanted: " << c.output << "\nseen: " << seen;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ScenarioScriptTest,
    ::testing::Values(
        ScriptCase{"SceneAndFrames", "expect scene Start\nframes 2\nexpect scene start", 0, ""},
        ScriptCase{"PrintAField", "print TestCounter.count", 0, "0\n"},
        ScriptCase{
            "CallWithAndWithoutArgument",
            "call TestCounter.Bump\ncall TestCounter.Add 5\ncall TestCounter.Rename \"busy \\\"now\\\"\"\n"
            "expect value TestCounter.count 6\nexpect value TestCounter.label \"busy \\\"now\\\"\"",
            0, ""},
        ScriptCase{"SetAField", "set TestCounter.count 41\nexpect value TestCounter.count 41.00001", 0, ""},
        ScriptCase{"SetAStaticField", "set TestCounter.launches 7\nexpect value TestCounter.launches 7", 0,
                   ""},
        ScriptCase{"ReferencesLeadOn",
                   "expect value TestCounter.buddy.name \"Buddy\"\nprint TestCounter.buddy.active", 0,
                   "true\n"},
        ScriptCase{"ScenePaths", "expect active @/Counter/Buddy\nexpect inactive @/Counter/Hidden", 0, ""},
        ScriptCase{"ActiveViaGameObjectField",
                   "set @/Counter/Buddy.active false\nexpect inactive TestCounter.buddy", 0, ""},
        ScriptCase{"PrefsWrittenBeforeLaunch",
                   "pref CashAmount 2500\npref PrivacyShown \"true\"\nexpect pref CashAmount 2500\n"
                   "expect pref PrivacyShown \"true\"\nexpect pref Missing absent",
                   0, ""},
        ScriptCase{"WaitUntilHolds", "call TestCounter.Bump\nwait-until value TestCounter.count 1 within 1",
                   0, ""},
        ScriptCase{"UnknownTypeIsReportedAsSeen", "call Nobody.Nothing", 1, "saw: unknown type Nobody"},
        ScriptCase{"FailedValueShowsWhatItSaw", "frames 1\nexpect value TestCounter.count 3", 1,
                   "test.scn:2: expect value TestCounter.count 3\n  saw: 0"},
        ScriptCase{"FailedTimeScale", "expect timescale 0", 1, "saw: 1"},
        ScriptCase{"FailedPref", "pref Level 3\nexpect pref Level 4", 1, "saw: 3"},
        ScriptCase{"FailedSceneCheck", "expect scene Next", 1, "saw: Start"},
        ScriptCase{"WaitUntilTimesOut", "wait-until scene Next within 0.5", 1, "still not true after 0.5"},
        ScriptCase{"UnknownCommandIsAScriptError", "frames 1\nfly away", 2,
                   "test.scn:2: fly away\n  error: unknown"},
        ScriptCase{"BadArgumentsAreAScriptError", "frames many", 2, "usage: frames N"},
        ScriptCase{"UnterminatedQuote", "expect text TestCounter \"open", 2, "unterminated quoted text"},
        ScriptCase{"UnknownMember", "print TestCounter.speed", 1, "(TestCounter) has no member speed"},
        ScriptCase{"QuitStopsHere", "quit\nexpect scene Nowhere", 0, ""},
        ScriptCase{"LogLines", "expect log \"opened scene Start\"\nexpect log \"never written\"", 1,
                   "test.scn:2: expect log"},
        ScriptCase{"DumpAnObject", "dump @/Counter/Buddy", 0, "\"name\":\"Buddy\""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClickCase {
    const char* target;
    int exitCode;
    const char* message;
};

TEST_F(ScenarioRunnerTest, ClickReachesAButtonAsAPlayerWouldOrSaysWhyNot) {
    const ClickCase cases[] = {
        {"@/Canvas/Go", 0, ""},
        {"@/Canvas/Locked", 1, "/Canvas/Locked is not interactable"},
        {"@/Canvas/Covered", 1, "something else on top takes the click: /Canvas/Cover"},
        {"@/Canvas/Hidden", 1, "/Canvas/Hidden is not active in the hierarchy"},
        {"@/Nowhere", 1, "no object at /Nowhere"},
    };
    for (const ClickCase& c : cases) {
        const int code = Run(std::string("click ") + c.target +
                                 "\nexpect inactive @/Canvas/Label\nexpect text @/Canvas/Label \"idle\"",
                             "Next");
        EXPECT_EQ(code, c.exitCode) << c.target << "\n" << err();
        EXPECT_NE(err().find(c.message), std::string::npos) << c.target << "\n" << err();
    }
}

TEST_F(ScenarioRunnerTest, WaitCountsRealTimeInFrameSteps) {
    EXPECT_EQ(Run("frames 1\nwait 0.5\nprint Time.frameCount\nset Time.timeScale 0\nexpect timescale 0"), 0)
        << err();
    EXPECT_EQ(out(), "31\n");
}

TEST_F(ScenarioRunnerTest, RestartStartsFromTheFirstSceneWithStaticsResetAndTheStoreKept) {
    const char* script = "pref CashAmount 1234\n"
                         "set TestCounter.count 9\n"
                         "call TestCounter.Bump\n"
                         "restart\n"
                         "expect scene Start\n"
                         "expect value TestCounter.count 0\n"
                         "expect pref CashAmount 1234\n";
    EXPECT_EQ(Run(script), 0) << err();
}

TEST_F(ScenarioRunnerTest, ASceneThatFailsToLoadIsAScriptError) {
    Write("assets/scenes/Start.json",
          R"({"scene": "Start", "objects": [{"components": [{"type": "Nope"}]}]})");
    EXPECT_EQ(Run("frames 1"), 2);
    EXPECT_NE(err().find("cannot open scene Start"), std::string::npos) << err();
}

} // namespace
