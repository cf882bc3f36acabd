/*
 * Runs short scenario scripts against a small game with two scenes and checks the exit code and
 * the text printed. Test components are registered by name once per process, and the fixture then
 * writes both scenes into its harness before a script runs. Most cases are rows of ScriptCase
 * tables that go through one parameterized test; the tests at the end need several runs, a parsed
 * file or a replaced scene. The static counters of TestCounter are shared by all runs in the
 * process, so a row that depends on one sets it first.
 */
#include "app/runner/ScenarioRunner.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlatformService.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Screen.h"
#include "game/GameTypes.h"
#include "tests/support/ScenarioHarness.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>

namespace {

// The component most rows act on. It offers a number and a text to compare, references to follow,
// and operations taking nothing, a number or a text, so that each way of addressing a member can
// be tried from a script.
class TestCounter : public Component {
public:
    int count = 0;
    // Rows compare against "idle" without setting it first, so changing this default breaks them.
    std::string label = "idle";
    Ref<GameObject> buddy;
    Ref<Transform> buddyTransform; // a component reference, to the same object as buddy
    // Counts Awake calls over all instances, not over one object's life.
    static inline int launches = 0;
    // Counts OnDestroy calls rather than requests to destroy, which lets a row tell the two
    // moments apart.
    static inline int destroyed = 0;

    void Bump() { ++count; }
    void Add(int amount) { count += amount; }
    void Rename(std::string text) { label = std::move(text); }
    // Opens the link through the platform device, which gives scripts a link to look for with
    // `expect link`.
    void Open(std::string url) { PlatformService::Get().device().OpenURL(url); }
    // Lets a script write a log line of its own choosing, so the log checks can count lines whose
    // text they know.
    void Say(std::string text) { Log::Info("Test", text); }

protected:
    void Awake() override { ++launches; }
    void OnDestroy() override { ++destroyed; }
};

// Keeps where the pointer was when it was clicked.
class ClickSpy : public Component, public PointerClickHandler {
public:
    // Starts at a negative position, so a spy that was never clicked cannot pass for one clicked
    // at the origin.
    glm::vec2 at{-1.0f, -1.0f};

    // Reads the position during the click itself, because the pointer may have moved by the time a
    // script looks at the component.
    void OnPointerClick() override { at = PlatformService::Get().device().GetPointerPosition(); }
    // Changes the screen size from within a script, so that a click can be tried at a canvas scale
    // other than the first one.
    void HalveScreen() { Screen::SetResolution(Screen::width() / 2, Screen::height() / 2); }
};

// SetUp calls this for every test, but the initializer of a function-local static runs once in the
// process, so the types are added a single time.
void RegisterTestTypes() {
    static const bool done = [] {
        RegisterGameTypes();
        // Scripts reach a member by the name given here, not by its C++ name. A member that is not
        // listed is unknown to them: `print TestCounter.speed` fails because nothing registers
        // speed.
        TypeRegistry::Global()
            .Add<TestCounter>("TestCounter")
            .Field("count", &TestCounter::count)
            .Field("label", &TestCounter::label)
            .Field("buddy", &TestCounter::buddy)
            .Field("buddyTransform", &TestCounter::buddyTransform)
            .Static("launches", &TestCounter::launches)
            .Static("destroyed", &TestCounter::destroyed)
            .Operation("Bump", &TestCounter::Bump)
            .Operation("Add", &TestCounter::Add)
            .Operation("Rename", &TestCounter::Rename)
            .Operation("Open", &TestCounter::Open)
            .Operation("Say", &TestCounter::Say);
        // OnPointerClick is not listed, since a click reaches it through the PointerClickHandler
        // interface. Only what scripts name, `at` and HalveScreen, needs an entry.
        TypeRegistry::Global()
            .Add<ClickSpy>("ClickSpy")
            .Field("at", &ClickSpy::at)
            .Operation("HalveScreen", &ClickSpy::HalveScreen);
        return true;
    }();
    (void)done;
}

// Both reference fields name the id "buddy", so the object reference and the Transform reference
// lead to the same object. Hidden has no id because scripts reach it by its path,
// @/Counter/Hidden, and it starts inactive so that a check can find an inactive object without
// switching one off first.
const char* kStartScene = R"({
  "scene": "Start",
  "objects": [
    { "id": "counter", "name": "Counter",
      "components": [ { "type": "TestCounter",
                        "fields": { "buddy": {"ref": "buddy"}, "buddyTransform": {"ref": "buddy"} } } ],
      "children": [ { "id": "buddy", "name": "Buddy" }, { "name": "Hidden", "active": false } ] }
  ]
})";
// Positions are offsets from the middle of the canvas with y pointing up. Go, Locked and Covered
// are 200 wide and stand 300 apart, so a shift of 300 from Go lands on Locked. Cover comes after
// Covered among the children and is therefore drawn over it; it spans x from 100 to 500, which
// takes in the whole of Covered, from 200 to 400. Clicking Go switches Label off, and that is how
// a test sees that the click arrived. Moving or reordering these objects changes the results of
// the click tests.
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
    { "name": "Pad", "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [0, -300], "sizeDelta": [400, 200] } },
      { "type": "Image" }, { "type": "ClickSpy" } ] },
    { "id": "label", "name": "Label", "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [0, 300] } },
      { "type": "Text", "fields": { "text": "idle", "raycastTarget": false } } ] }
  ] }
] })";

// GoogleTest builds a new fixture object for each test and each table row, so every one begins
// with its own harness and freshly written scenes.
class ScenarioRunnerTest : public ::testing::Test {
protected:
    // The types have to be known before a run opens a scene that uses them: a component of an
    // unknown type keeps the scene from opening.
    void SetUp() override {
        RegisterTestTypes();
        harness_.Scenes({{"Start", kStartScene}, {"Next", kNextScene}});
    }
    // Lets a test replace a file that SetUp has written, as long as it does so before calling Run.
    void Write(const std::string& relative, const std::string& text) { harness_.Write(relative, text); }
    // Gives back the runner's exit code. The text of the run is read through out() and err()
    // afterwards.
    int Run(const std::string& script, const std::string& firstScene = "") {
        return harness_.Run(script, firstScene);
    }
    std::string out() const { return harness_.out(); }
    std::string err() const { return harness_.err(); }

    ScenarioHarness harness_{"sandline-runner"};
};

// The members are plain pointers, so a script put together at run time needs storage that outlives
// the tests. The string kValueTooDeep sits at namespace scope and can therefore be passed through
// c_str().
struct ScriptCase {
    // Also becomes the last part of the GoogleTest name, so it has to be unique within its table
    // and made of letters and digits.
    const char* name;
    // Commands are separated by newlines, and messages count them from 1: the second command is
    // reported as test.scn:2.
    const char* script;
    // In these tables 0 stands for a script that ran through, 1 for a check or action that failed
    // while running, and 2 for a script error such as wrong usage.
    int exitCode;
    const char* output;     // expected on stdout (exit 0) or stderr (otherwise); "" for nothing to check
    const char* scene = ""; // the first scene; "" for Start
};

// Keeps failure output to the row's name; by default GoogleTest would print the struct as bytes.
void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter to the existing fixture through WithParamInterface. TestWithParam would not
// do here, because it derives from ::testing::Test as the fixture already does, and the class
// would have that base twice.
class ScenarioScriptTest : public ScenarioRunnerTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScenarioScriptTest, RunsTheScriptToItsExitCode) {
    const ScriptCase& c = GetParam();
    // Both streams go into the failure message, because a wrong exit code is seldom explained by
    // the stream that the row checks.
    EXPECT_EQ(Run(c.script, c.scene), c.exitCode) << "stdout:\n" << out() << "stderr:\n" << err();
    // out() and err() return strings by value; binding the result to a const reference keeps that
    // temporary alive until the test ends.
    const std::string& seen = c.exitCode == 0 ? out() : err();
    // An empty text is found at position 0 of any string, so rows with "" check the exit code
    // alone.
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
        // The active checks keep the component a type head found between checks: it must be let go
        // of once its object is inactive or gone, and a type with none must be looked for again.
        ScriptCase{
            "ActiveChecksLetGoOfAnInactiveHead",
            "expect active TestCounter.buddy\nset @/Counter.active false\nexpect inactive TestCounter\n"
            "expect active TestCounter.buddy",
            1, "no TestCounter on an active object"},
        ScriptCase{"ActiveChecksFindAHeadThatAppearsLater",
                   "set @/Counter.active false\nexpect inactive TestCounter\nset @/Counter.active true\n"
                   "expect active TestCounter.buddy",
                   0, ""},
        ScriptCase{"ActiveChecksFollowAReplacedHeadAndItsMembers",
                   "wait-until active TestCounter.buddy within 1\nrestart\nset @/Counter/Buddy.active false\n"
                   "wait-until inactive TestCounter.buddy within 1\nexpect active TestCounter",
                   0, ""},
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
        // The condition found last is kept for the next check: only for the same name.
        ScriptCase{"EachCheckFindsItsOwnCondition",
                   "wait-until scene Start within 1\nexpect timescale 1\nexpect scene Start\nexpect sunny", 2,
                   "test.scn:4: expect sunny\n  error: unknown condition 'sunny'"},
        ScriptCase{"UnterminatedQuote", "expect text TestCounter \"open", 2, "unterminated quoted text"},
        ScriptCase{"UnknownMember", "print TestCounter.speed", 1, "(TestCounter) has no member speed"},
        ScriptCase{"QuitStopsHere", "quit\nexpect scene Nowhere", 0, ""},
        ScriptCase{"LogLines", "expect log \"opened scene Start\"\nexpect log \"never written\"", 1,
                   "test.scn:2: expect log"},
        ScriptCase{"DumpAnObject", "dump @/Counter/Buddy", 0, "\"name\":\"Buddy\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Used by the tables below to name their tests; GoogleTest rejects a duplicate or otherwise
// invalid name when the tests are registered.
std::string CaseName(const ::testing::TestParamInfo<ScriptCase>& info) {
    return info.param.name;
}

// Ordering respects the same tolerance as equality: 5 = 5.00001 holds, and so 5 < 5.00001 does
// not. Where the fault lies decides the exit code. Ordering a text member, or ordering against a
// quoted text, is a script error and gives 2, while a stored pref that turns out to be absent or a
// text makes the check fail with 1. WaitUntilCompares prints 10 because the wait ends on the first
// frame that satisfies it and does not use up its second.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, ScenarioScriptTest,
    ::testing::Values(
        ScriptCase{"NumbersOrdered",
                   "set TestCounter.count 5\nexpect value TestCounter.count > 4\n"
                   "expect value TestCounter.count >= 5\nexpect value TestCounter.count <= 5\n"
                   "expect value TestCounter.count < 6\nexpect value TestCounter.count != 4\n"
                   "expect value TestCounter.count = 5.00001",
                   0, ""},
        ScriptCase{"WithinTheToleranceIsNotLess",
                   "set TestCounter.count 5\nexpect value TestCounter.count < 5.00001", 1,
                   "saw: 5 (not < 5.00001)"},
        ScriptCase{"TextsEqualOrNot",
                   "expect value TestCounter.label = \"idle\"\nexpect value TestCounter.label != \"busy\"", 0,
                   ""},
        ScriptCase{
            "EnumsOrderByTheirNumber",
            "set ModeManager.currentmode StuntDrift\nexpect value ModeManager.currentmode > DesertVillage\n"
            "expect value ModeManager.currentmode <= 2\nexpect value ModeManager.currentmode != DriftRace",
            0, ""},
        ScriptCase{"FailedOrderShowsWhatItMissed",
                   "set TestCounter.count 5\nexpect value TestCounter.count > 5", 1,
                   "test.scn:2: expect value TestCounter.count > 5\n  saw: 5 (not > 5)"},
        ScriptCase{"FailedInequality", "expect value TestCounter.label != \"idle\"", 1,
                   "saw: \"idle\" (not != \"idle\")"},
        ScriptCase{"OrderingATextIsAScriptError", "expect value TestCounter.label < 3", 2,
                   "< orders numbers; TestCounter.label is \"idle\""},
        ScriptCase{"OrderingAgainstATextIsAScriptError", "expect value TestCounter.count >= \"3\"", 2,
                   ">= orders numbers"},
        ScriptCase{"UnknownOperatorIsAScriptError", "expect value TestCounter.count >> 3", 2,
                   "usage: expect value REF.member [OP] VALUE"},
        ScriptCase{"PrefsCompared",
                   "pref CashAmount 2500\npref PrivacyShown \"true\"\nexpect pref CashAmount > 2000\n"
                   "expect pref CashAmount != 2499\nexpect pref CashAmount <= 2500\n"
                   "expect pref PrivacyShown = \"true\"\nexpect pref PrivacyShown != \"false\"\n"
                   "expect pref Missing = absent\nexpect pref CashAmount != absent",
                   0, ""},
        ScriptCase{"FailedPrefOrder", "pref CashAmount 2500\nexpect pref CashAmount < 2500", 1,
                   "saw: 2500 (not < 2500)"},
        ScriptCase{"AnAbsentPrefIsNotOrdered", "expect pref Missing > 3", 1, "saw: absent (not > 3)"},
        ScriptCase{"AStoredTextIsNotOrdered", "pref Name \"Sandy\"\nexpect pref Name >= 1", 1,
                   "saw: \"Sandy\""},
        ScriptCase{"AbsentTakesOnlyEquality", "expect pref Missing < absent", 2, "absent takes = or !="},
        ScriptCase{"PrefOrderAgainstATextIsAScriptError", "expect pref CashAmount > \"1\"", 2,
                   "> orders numbers"},
        ScriptCase{"WaitUntilCompares",
                   "wait-until value Time.frameCount >= 10 within 1\nprint Time.frameCount", 0, "10\n"}),
    CaseName);

// A mark keeps the member's value at that moment, and a change is the present value minus the
// marked one. In the first row Add 5 gives a change of 5, and Add -2 then gives 3, so checking a
// change does not move the mark; only marking again does. In the failing row the count is 2 when
// marked and 7 when checked, which makes 5 where 4 was expected. Marking a text member is a script
// error, but marking a member that does not exist is an ordinary failure with 1.
INSTANTIATE_TEST_SUITE_P(
    Changes, ScenarioScriptTest,
    ::testing::Values(
        ScriptCase{
            "ChangeSinceTheMark",
            "mark TestCounter.count\ncall TestCounter.Add 5\nexpect change TestCounter.count 5\n"
            "expect change TestCounter.count > 4\ncall TestCounter.Add -2\nexpect change TestCounter.count 3",
            0, ""},
        ScriptCase{"MarkingAgainMovesTheMark",
                   "mark TestCounter.count\ncall TestCounter.Add 5\nmark TestCounter.count\n"
                   "expect change TestCounter.count 0",
                   0, ""},
        ScriptCase{"FailedChangeShowsTheWay",
                   "call TestCounter.Add 2\nmark TestCounter.count\ncall TestCounter.Add 5\n"
                   "expect change TestCounter.count 4",
                   1, "test.scn:4: expect change TestCounter.count 4\n  saw: changed by 5 (from 2 to 7)"},
        ScriptCase{"AChangeWithoutAMarkIsAScriptError", "expect change TestCounter.count 5", 2,
                   "no mark on TestCounter.count"},
        ScriptCase{"MarkingATextIsAScriptError", "mark TestCounter.label", 2,
                   "TestCounter.label is not a number member"},
        ScriptCase{"MarkingSomethingMissingFails", "mark TestCounter.speed", 1, "has no member speed"},
        ScriptCase{"AChangeIsANumber", "mark TestCounter.count\nexpect change TestCounter.count five", 2,
                   "usage: expect change"}),
    CaseName);

// Destroying has two moments. On the very next line the object already counts as gone and
// references to it read as none, although no frame has run; OnDestroy is called only when the
// frame ends, so `destroyed` is still 0 before `frames 1` and 1 after it. That row first sets the
// counter to 0 because earlier rows in the same process may have raised it. Being inactive is not
// being gone: Hidden is switched off, and `expect gone` still fails on it.
INSTANTIATE_TEST_SUITE_P(
    GoneAndDestroy, ScenarioScriptTest,
    ::testing::Values(
        ScriptCase{"NothingThereIsGone", "expect gone @/Nowhere\nexpect gone @/Counter/Nowhere", 0, ""},
        ScriptCase{"ADestroyedObjectIsGoneAtOnce",
                   "destroy @/Counter/Buddy\nexpect gone @/Counter/Buddy\nexpect gone TestCounter.buddy\n"
                   "expect value TestCounter.buddy none",
                   0, ""},
        ScriptCase{"ATypeWithNoActiveObjectIsGone", "destroy TestCounter\nexpect gone TestCounter", 0, ""},
        ScriptCase{"AnObjectStillThereFails", "expect gone @/Counter/Buddy", 1,
                   "saw: /Counter/Buddy is still there"},
        ScriptCase{"AnInactiveObjectIsNotGone", "expect gone @/Counter/Hidden", 1,
                   "/Counter/Hidden is still there"},
        ScriptCase{"AReferenceStillSetFails", "expect gone TestCounter.buddy", 1,
                   "/Counter/Buddy is still there"},
        ScriptCase{"AnUnknownTypeIsAScriptError", "expect gone Nobody", 2, "unknown type Nobody"},
        ScriptCase{"AValueIsNotAnObject", "expect gone TestCounter.count", 2,
                   "TestCounter.count is a value, not an object"},
        ScriptCase{"DestroyWaitsForTheEndOfTheFrame",
                   "set TestCounter.destroyed 0\ndestroy @/Counter\nexpect value TestCounter.destroyed 0\n"
                   "frames 1\nexpect value TestCounter.destroyed 1",
                   0, ""},
        ScriptCase{"DestroyingNothingFails", "destroy @/Nowhere", 1, "saw: no object at /Nowhere"},
        ScriptCase{"DestroyingNoneFails", "destroy @/Counter/Buddy\ndestroy TestCounter.buddy", 1,
                   "saw: TestCounter.buddy is none"},
        ScriptCase{"DestroyTakesOneReference", "destroy", 2, "usage: destroy REF"}),
    CaseName);

// The active checks read a reference member as the object it names; every form of path must
// come to what reading its value would.
INSTANTIATE_TEST_SUITE_P(
    ActivePaths, ScenarioScriptTest,
    ::testing::Values(
        ScriptCase{"AComponentReferenceIsItsObject",
                   "expect active TestCounter.buddyTransform\nset @/Counter/Buddy.active false\n"
                   "expect inactive TestCounter.buddyTransform\nexpect active TestCounter.buddyTransform",
                   1, "saw: /Counter/Buddy is inactive"},
        ScriptCase{
            "AReferenceThatIsNoneIsNotActive",
            "set TestCounter.buddy none\nexpect inactive TestCounter.buddy\nexpect active TestCounter.buddy",
            1, "test.scn:3: expect active TestCounter.buddy\n  saw: none"},
        ScriptCase{"AReferenceToADestroyedObjectIsNone",
                   "destroy @/Counter/Buddy\nexpect inactive TestCounter.buddyTransform\n"
                   "expect active TestCounter.buddy",
                   1, "saw: none"},
        ScriptCase{"MembersLeadOnThroughReferences",
                   "set @/Counter/Buddy.active false\nexpect inactive TestCounter.buddy.Transform\n"
                   "expect inactive TestCounter.buddyTransform.name\nexpect active TestCounter.count\n"
                   "expect active TestCounter.buddy.name",
                   1, "saw: /Counter/Buddy is inactive"},
        ScriptCase{"AMemberOfNoneFails", "set TestCounter.buddy none\nexpect inactive TestCounter.buddy.name",
                   1, "saw: TestCounter.buddy is none"},
        ScriptCase{"AReferenceIsNotAnArray", "expect active TestCounter.buddy[0]", 1,
                   "saw: TestCounter.buddy is not an array (or [0] is not an index)"},
        ScriptCase{"AnUnknownMemberAfterAReference", "expect active TestCounter.buddy.speed", 1,
                   "saw: TestCounter.buddy (GameObject) has no member speed"},
        ScriptCase{"EachLineResolvesItsOwnPath",
                   "expect active TestCounter.buddy\nset @/Counter/Buddy.active false\n"
                   "expect active TestCounter.count\nexpect inactive TestCounter.buddy",
                   0, ""},
        ScriptCase{"AWaitSeesAReferenceChange",
                   "set TestCounter.buddy none\nwait-until inactive TestCounter.buddy within 1\n"
                   "wait-until active TestCounter.buddy within 0.1",
                   1, "still not true after 0.1"},
        // A failed active check's text is made when it is shown: still the state the check saw.
        ScriptCase{"AWaitThatTimesOutShowsWhatItSawLast",
                   "set @/Counter/Buddy.active false\nwait-until active TestCounter.buddy within 0.1", 1,
                   "s: /Counter/Buddy is inactive\n"},
        ScriptCase{"AHoldThatStopsShowsWhatItSaw",
                   "frames 1\nset @/Counter/Buddy.active false\nexpect hold 0.1 active TestCounter.buddy", 1,
                   "(frame 0 of 6): /Counter/Buddy is inactive\n"},
        ScriptCase{"AnObjectUnderAnInactiveParent",
                   "set @/Counter.active false\nexpect active @/Counter/Buddy", 1,
                   "saw: /Counter/Buddy is inactive (a parent is inactive)"},
        ScriptCase{"AReferenceMemberIsStillPrintedAsAValue", "print TestCounter.buddyTransform", 0,
                   "\"type\":\"Transform\""}),
    CaseName);

// A line counts when the text occurs anywhere in it, so `expect no-log "lap"` fails on the line
// "lap done". One line does not satisfy a count of 2, and a count of 0 is allowed, where it asks
// the same as `expect no-log`. A count of 1.5 and a text without quotes are both usage errors with
// exit code 2, not failed checks.
INSTANTIATE_TEST_SUITE_P(
    Logs, ScenarioScriptTest,
    ::testing::Values(
        ScriptCase{
            "LogLinesCounted",
            "call TestCounter.Say \"lap done\"\ncall TestCounter.Say \"lap done\"\n"
            "expect logs \"lap done\" 2\nexpect logs \"never written\" 0\nexpect no-log \"never written\"",
            0, ""},
        ScriptCase{"TooFewLines", "call TestCounter.Say \"lap done\"\nexpect logs \"lap done\" 2", 1,
                   "saw: 1 line contains it; the last: "},
        ScriptCase{"NoLogFailsShowingTheLine", "call TestCounter.Say \"lap done\"\nexpect no-log \"lap\"", 1,
                   "lap done"},
        ScriptCase{"LogCountIsAWholeNumber", "expect logs \"x\" 1.5", 2, "usage: expect logs"},
        ScriptCase{"NoLogTakesAQuotedText", "expect no-log x", 2, "usage: expect no-log"}),
    CaseName);

// Opened links are read like a queue: `expect link` looks at the oldest one not yet taken and,
// when it matches, takes it. After opening a and then b, asking for b first fails and names a.
// Asking for a twice fails the second time, since the first check used it up. `expect no-link`
// holds only while nothing is left to take, which is why it can stand both before the first link
// and after the last. A restart does not empty the queue.
INSTANTIATE_TEST_SUITE_P(
    Links, ScenarioScriptTest,
    ::testing::Values(
        ScriptCase{"LinksReadInOrder",
                   "expect no-link\ncall TestCounter.Open \"https://a.example/\"\n"
                   "call TestCounter.Open \"https://b.example/\"\nexpect link \"https://a.example/\"\n"
                   "expect link \"https://b.example/\"\nexpect no-link",
                   0, ""},
        ScriptCase{
            "ALinkOutOfOrderFails",
            "call TestCounter.Open \"https://a.example/\"\ncall TestCounter.Open \"https://b.example/\"\n"
            "expect link \"https://b.example/\"",
            1, "saw: the next link opened was \"https://a.example/\""},
        ScriptCase{"EachLinkIsTakenOnce",
                   "call TestCounter.Open \"https://a.example/\"\nexpect link \"https://a.example/\"\n"
                   "expect link \"https://a.example/\"",
                   1, "saw: no link opened after \"https://a.example/\""},
        ScriptCase{"NoLinkFailsNamingTheLink", "call TestCounter.Open \"https://a.example/\"\nexpect no-link",
                   1, "saw: opened \"https://a.example/\""},
        ScriptCase{
            "ARestartKeepsTheLinks",
            "call TestCounter.Open \"https://a.example/\"\nrestart\nexpect link \"https://a.example/\"", 0,
            ""},
        ScriptCase{"ALinkIsQuoted", "expect link https://a.example/", 2, "usage: expect link \"URL\""}),
    CaseName);

// A second is 60 frames here. Holding for 0.5 s runs 30 of them, and with the one from `frames 1`
// the count printed is 31. In the failing row the condition frameCount < 30 breaks when the count
// reaches 30, which is reported as 0.5 s and frame 30 of 60. A hold moves time forward by itself,
// so it cannot be the condition of a wait-until. The count 1e12 is a finite whole number but too
// large for `frames`, and it is refused as wrong usage.
INSTANTIATE_TEST_SUITE_P(
    Hold, ScenarioScriptTest,
    ::testing::Values(
        ScriptCase{"HoldRunsItsSeconds",
                   "frames 1\nexpect hold 0.5 value Time.frameCount < 100\nprint Time.frameCount", 0, "31\n"},
        ScriptCase{"HoldFailsAtTheFirstFrameItDoesNot", "expect hold 1 value Time.frameCount < 30", 1,
                   "saw: stopped holding after 0.5 s (frame 30 of 60): 30 (not < 30)"},
        ScriptCase{"HoldTakesSecondsAndACondition", "expect hold 1", 2,
                   "usage: expect hold SECONDS CONDITION"},
        ScriptCase{"HoldIsNotWaitedFor", "wait-until hold 1 scene Start", 2, "hold runs frames itself"},
        ScriptCase{"HoldOfAnUnknownCondition", "expect hold 1 sunny", 2, "unknown condition 'sunny'"},
        ScriptCase{"HoldSecondsAreFinite", "expect hold nan scene Start", 2, "usage: expect hold SECONDS"},
        ScriptCase{"FramesFitACount", "frames 1e12", 2, "usage: frames N"}),
    CaseName);

// Offsets are in canvas units with y up, while the pointer is in pixels with y down. Pad lies 300
// below the middle of a 1920 by 1080 screen, so its centre is [960, 840]; the offset 100 50 adds
// 100 to x and takes 50 from y, giving [1060, 790]. On the halved screen the centre is [480, 420]
// and the offset shrinks to 50 and 25, giving [530, 395]. The rows name the scene Next because
// Start has no canvas to click on.
INSTANTIATE_TEST_SUITE_P(
    ClickOffsets, ScenarioScriptTest,
    ::testing::Values(
        ScriptCase{"OffsetsInCanvasUnitsYUp",
                   "click @/Canvas/Pad\nexpect value @/Canvas/Pad.at [960, 840]\nclick @/Canvas/Pad 100 50\n"
                   "expect value @/Canvas/Pad.at [1060, 790]\nclick @/Canvas/Pad -150 -80\n"
                   "expect value @/Canvas/Pad.at [810, 920]",
                   0, "", "Next"},
        ScriptCase{"OffsetsScaleWithTheCanvas",
                   "call @/Canvas/Pad.HalveScreen\nclick @/Canvas/Pad 100 50\nexpect value @/Canvas/Pad.at "
                   "[530, 395]",
                   0, "", "Next"},
        ScriptCase{"AnOffsetOntoSomethingElseFails", "click @/Canvas/Go 300 0", 1,
                   "saw: something else on top takes the click: /Canvas/Locked", "Next"},
        ScriptCase{"AnOffsetOntoNothingFails", "click @/Canvas/Go 0 400", 1,
                   "saw: nothing that takes clicks is under /Canvas/Go at that offset", "Next"},
        ScriptCase{"AnOffsetTakesBothNumbers", "click @/Canvas/Go 10", 2, "usage: click REF [DX DY]", "Next"},
        ScriptCase{"AnOffsetIsNumbers", "click @/Canvas/Go left up", 2, "usage: click REF [DX DY]", "Next"}),
    CaseName);

// These operations are called on the type alone: neither scene contains a CashSystem object.
// Adding 500 and deducting 200 leaves a change of 300, and the stored 1300 then means that the
// wallet held 1000 when it was marked. The amount 3000000000 is above 2147483647, the largest
// 32-bit int, and has to be refused rather than wrapped to another number.
INSTANTIATE_TEST_SUITE_P(
    StaticOperations, ScenarioScriptTest,
    ::testing::Values(
        ScriptCase{"TheWalletAddsAndDeducts",
                   "call CashSystem.CashAmount\nmark CashSystem.cashamount\ncall CashSystem.AddCash 500\n"
                   "expect change CashSystem.cashamount 500\ncall CashSystem.DuductCash 200\n"
                   "expect change CashSystem.cashamount 300\nexpect pref CashAmount 1300",
                   0, ""},
        ScriptCase{"AStaticOperationWithTheWrongArgument", "call CashSystem.AddCash \"lots\"", 2,
                   "no operation AddCash taking that argument on CashSystem"},
        ScriptCase{"AWholeNumberBeyondAnInt", "call CashSystem.AddCash 3000000000", 2,
                   "3000000000 is out of range for a whole-number argument"}),
    CaseName);

// What scripts and bots may feed the runner: each is a script error naming the line and the value,
// never a crash, an abort or a value stored wrong.
const std::string kValueTooDeep = "set TestCounter.label " + std::string(300, '[') + std::string(300, ']');

// The numbers sit just past a limit. 4294967296 is 2^32, one more than 32 bits hold; 4294967297
// cut down to 32 bits would be stored as 1; 1e39 fits a double but not a float, which ends near
// 3.4e38; 1e999 fits neither. The nested value opens 300 arrays where 256 are allowed, so the
// message points to column 257, the first bracket too many. Byte positions count from 1 over the
// whole line: `print` with its space and opening quote takes 7 bytes, which puts the bad one at 8.
INSTANTIATE_TEST_SUITE_P(
    BadValues, ScenarioScriptTest,
    ::testing::Values(
        ScriptCase{"AnEmptyHandle", "expect value TestCounter.buddy {\"handle\":[]}", 2,
                   "error: a reference is {\"handle\": [slot, generation]} of two whole numbers, got "
                   "{\"handle\":[]}"},
        ScriptCase{"AHandleOfTexts", "expect value TestCounter.buddy {\"handle\":[\"a\",\"b\"]}", 2,
                   "a reference is {\"handle\": [slot, generation]}"},
        ScriptCase{"AHandleBeyond32Bits", "set TestCounter.buddy {\"handle\":[4294967296, 1]}", 2,
                   "a reference is {\"handle\": [slot, generation]}"},
        ScriptCase{"AHandleInsideAList",
                   "expect value TestCounter.label [{\"ref\": \"/x\", \"handle\": [1]}]", 2,
                   "a reference is {\"handle\": [slot, generation]}"},
        ScriptCase{"NaN", "set TestCounter.count nan", 2,
                   "test.scn:1: set TestCounter.count nan\n  error: nan is not a finite number"},
        ScriptCase{"Infinity", "expect value TestCounter.count -inf", 2, "-inf is not a finite number"},
        ScriptCase{"ANumberOutOfRange", "set TestCounter.count 1e999", 2, "1e999 is not a finite number"},
        ScriptCase{"AWholeNumberBeyond64Bits", "set TestCounter.count 99999999999999999999", 2,
                   "99999999999999999999 is out of range for a whole number"},
        ScriptCase{"ANumberOutOfRangeInJson", "set TestCounter.label [1, 1e999]", 2,
                   "not valid JSON (line 1, column 5: number overflow parsing '1e999'): [1, 1e999]"},
        ScriptCase{"JsonNestedTooDeep", kValueTooDeep.c_str(), 2,
                   "not valid JSON (line 1, column 257: arrays and objects nested more than 256 deep)"},
        ScriptCase{"APrefBeyondAnInt", "pref CashAmount 4294967297", 2,
                   "pref value 4294967297 is out of range for a stored int (-2147483648 to 2147483647)"},
        ScriptCase{"APrefBeyond64Bits", "pref CashAmount 99999999999999999999", 2,
                   "pref value 99999999999999999999 is out of range for a stored int"},
        ScriptCase{"PrefsAtTheEndsOfAnInt",
                   "pref Low -2147483648\npref High 2147483647\nexpect pref Low -2147483648\n"
                   "expect pref High 2147483647",
                   0, ""},
        ScriptCase{"AClockMoveOfNaN", "clock +nan", 2, "clock +nan: expected seconds like +600 or -30"},
        ScriptCase{"AWaitOfNaN", "wait nan", 2, "usage: wait SECONDS"},
        ScriptCase{"AnArgumentBeyondAFloat", "call TestCounter.Add 1e39", 2,
                   "1e39 is out of range for a number argument"},
        ScriptCase{"ADriveOfNaN", "drive nan 0", 2, "usage: drive THROTTLE STEER"},
        ScriptCase{"APointerAtInfinity", "pointer inf 10", 2, "usage: pointer X Y"},
        ScriptCase{"AHoldOfNaN", "expect hold nan scene Start", 2, "usage: expect hold SECONDS CONDITION"},
        ScriptCase{"ATextThatIsNotUtf8", "set TestCounter.label \"dune\xff\"", 2,
                   "error: the line is not UTF-8 text (byte 28)"},
        ScriptCase{"AnOverlongUtf8Sequence", "print \"\xc0\xaf\"", 2, "the line is not UTF-8 text (byte 8)"},
        ScriptCase{"ACutUtf8Sequence", "print \"\xe2\x82\"", 2, "the line is not UTF-8 text (byte 8)"},
        ScriptCase{"AUtf16Surrogate", "print \"\xed\xa0\x80\"", 2, "the line is not UTF-8 text (byte 8)"},
        ScriptCase{"Utf8TextIsKept",
                   "set TestCounter.label \"D\xc3\xbcne \xf0\x9f\x8f\x9c\"\nprint TestCounter.label", 0,
                   "\"D\xc3\xbcne \xf0\x9f\x8f\x9c\""}),
    CaseName);

// The sign of the amount chooses the flow and is then dropped: 250 is written as a source of 250,
// and -40 as a sink of 40. Zero counts as a source.
TEST_F(ScenarioRunnerTest, TheAnalyticsFacadeSendsAnEconomyEventFromOneSignedAmount) {
    ASSERT_EQ(Run("call GAScript.SendEconomyEvent 250\ncall GAScript.SendEconomyEvent -40\n"
                  "call GAScript.SendEconomyEvent 0"),
              0)
        << err();
    std::ifstream file(harness_.root() / "data" / "analytics.jsonl");
    std::vector<std::string> flows;
    // The file holds one JSON event per line, so each line is parsed separately.
    for (std::string line; std::getline(file, line);) {
        const Value event = Value::parse(line);
        // Events of other kinds may stand in the same file; only the resource events are kept, in
        // the order they were written.
        if (event["kind"] == "resource") {
            flows.push_back(event["flow"].get<std::string>() + " " + event["currency"].get<std::string>() +
                            " " + std::to_string(event["amount"].get<int>()));
        }
    }
    // Comparing the whole list also catches an event that is missing, sent twice or out of order.
    EXPECT_EQ(flows, (std::vector<std::string>{"source Cash 250", "sink Cash 40", "source Cash 0"}));
}

// `message` is looked up in the error text. The row that succeeds leaves it empty, which matches
// anything.
struct ClickCase {
    const char* target;
    int exitCode;
    const char* message;
};

// Each refused target has a different obstacle: a button that is not interactable, one with an
// image on top, one that is inactive, and a path that leads nowhere. The message has to tell
// which, so the cases compare the text and not only the exit code.
TEST_F(ScenarioRunnerTest, ClickReachesAButtonAsAPlayerWouldOrSaysWhyNot) {
    const ClickCase cases[] = {
        {"@/Canvas/Go", 0, ""},
        {"@/Canvas/Locked", 1, "/Canvas/Locked is not interactable"},
        {"@/Canvas/Covered", 1, "something else on top takes the click: /Canvas/Cover"},
        {"@/Canvas/Hidden", 1, "/Canvas/Hidden is not active in the hierarchy"},
        {"@/Nowhere", 1, "no object at /Nowhere"},
    };
    for (const ClickCase& c : cases) {
        // Go's onClick switches Label off, so an inactive Label proves that the click reached the
        // button's handler. The second check shows that a text can still be read while its object
        // is inactive. Next is passed as the first scene because the canvas is there.
        const int code = Run(std::string("click ") + c.target +
                                 "\nexpect inactive @/Canvas/Label\nexpect text @/Canvas/Label \"idle\"",
                             "Next");
        EXPECT_EQ(code, c.exitCode) << c.target << "\n" << err();
        EXPECT_NE(err().find(c.message), std::string::npos) << c.target << "\n" << err();
    }
}

// One frame, then half a second at 60 frames per second, makes 1 + 30 = 31. The last two commands
// check that `expect timescale` sees a value set on the line before.
TEST_F(ScenarioRunnerTest, WaitCountsRealTimeInFrameSteps) {
    EXPECT_EQ(Run("frames 1\nwait 0.5\nprint Time.frameCount\nset Time.timeScale 0\nexpect timescale 0"), 0)
        << err();
    EXPECT_EQ(out(), "31\n");
}

// Elapsed real time differs from run to run, so only what must hold for every run is checked: no
// reading is negative and the second is not before the first.
TEST_F(ScenarioRunnerTest, TheWallClockTimesTheStretchBetweenTwoReadingsAndTakesNoWord) {
    ASSERT_EQ(Run("wall-clock\nframes 30\nwall-clock"), 0) << err();
    double first = -1;
    double second = -1;
    // Both readings have to be parsed before the values mean anything; with fewer than two the
    // test stops here and prints what came out.
    ASSERT_EQ(std::sscanf(out().c_str(), "wall-clock %lf\nwall-clock %lf\n", &first, &second), 2) << out();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(second, first) << "a monotonic clock";
    // The command takes no argument, so an extra word is a usage error and not something to be
    // ignored.
    EXPECT_EQ(Run("wall-clock now"), 2);
    EXPECT_NE(err().find("usage: wall-clock"), std::string::npos) << err();
}

// The count is 9, then 10 after Bump, so reading 0 after the restart shows that the scene was
// built anew and the old object is not in use. The pref was written before the restart and must
// still be 1234, because the store is not part of the scene.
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
    // Overwrites the Start scene that SetUp wrote with one whose component type is not registered.
    // The script itself is valid, so the exit code 2 can only come from opening the scene.
    Write("assets/scenes/Start.json",
          R"({"scene": "Start", "objects": [{"components": [{"type": "Nope"}]}]})");
    EXPECT_EQ(Run("frames 1"), 2);
    EXPECT_NE(err().find("cannot open scene Start"), std::string::npos) << err();
}

} // namespace
