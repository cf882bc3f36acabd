/*
 * Checks the `drive`, `autopilot` and `trigger` commands by running scripts in small physics
 * scenes and reading component values back. Test components stand in for a game mode: through
 * AutopilotRoute they say where the car or the on-foot character goes next and which button to
 * press, and the autopilot acts on the answers. Their fields are registered by name so that scenes
 * can fill them and scripts can read them. The fixture registers the types before it installs a
 * scene, and a test that needs another scene installs it before its run.
 */
#include "app/runner/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "sdk/vehicle/AutopilotRoute.h"
#include "sdk/vehicle/CarController.h"
#include "tests/support/ScenarioHarness.h"

#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <sstream>

namespace {

// A course of three points; a point counts as reached within 6 m of the car.
class TestCourse : public Component, public AutopilotRoute {
public:
    // Three legs of 60 m for a car starting at the origin: along z, across in x, then back to z =
    // 0.
    std::vector<glm::vec3> points{{0, 0, 60}, {60, 0, 60}, {60, 0, 0}};
    // Both the count of points reached and the index of the next one, so it runs from 0 to 3.
    int reached = 0;

    // Asking is what advances the course, by at most one point per call. With the car at (0, 0,
    // 55) and `reached` at 0, the distance to the first point is 5 m, so `reached` becomes 1 and
    // the same call already returns (60, 0, 60).
    std::optional<glm::vec3> NextAutopilotTarget() override {
        // Looked up on each call rather than kept, because scripts deactivate and destroy cars
        // during a run. With no car found the course stays at its current point.
        CarController* car = FindObjectOfType<CarController>();
        // The bounds test must come before the distance: once `reached` is 3, points[3] would be
        // past the end.
        if (car != nullptr && reached < static_cast<int>(points.size()) &&
            glm::length(car->transform().position() - points[static_cast<std::size_t>(reached)]) < 6.0f) {
            ++reached;
        }
        // Tested after the increment, so the call that reaches the last point already answers that
        // there is no target left.
        if (reached >= static_cast<int>(points.size())) {
            return std::nullopt;
        }
        return points[static_cast<std::size_t>(reached)];
    }
};

class TestGate : public Component {
public:
    int carsInside = 0;
    // Enter and exit apply the same tag filter, so a visitor that was not counted on the way in is
    // not subtracted on the way out.
    void OnTriggerEnter(Collider& other) override { carsInside += other.CompareTag("Car") ? 1 : 0; }
    void OnTriggerExit(Collider& other) override { carsInside -= other.CompareTag("Car") ? 1 : 0; }
};

// A mode that asks a player to press its OK button while it is shown, offers its Skip button only
// to an autopilot that skips, and sends the on-foot character to a point.
class TestPanelRoute : public Component, public AutopilotRoute {
public:
    Ref<GameObject> ok;
    Ref<GameObject> skip;
    std::optional<glm::vec3> NextAutopilotTarget() override { return std::nullopt; }
    // Stays the same after arrival, so the character is held at z = 12 for as long as the
    // autopilot asks.
    std::optional<glm::vec3> NextAutopilotWalkTarget() override { return glm::vec3(0, 0, 12); }
    // OK takes precedence over Skip, and null means there is nothing to press. Each button in the
    // panel scene deactivates itself when clicked, so a pressed button is not offered again.
    GameObject* NextAutopilotPress(bool skipCutscenes) override {
        if (ok.Get() != nullptr && ok->activeInHierarchy()) {
            return ok.Get();
        }
        // The conditional spans the whole && chain: Skip is returned only if skipping was asked
        // for and the button exists and is active.
        return skipCutscenes && skip.Get() != nullptr && skip->activeInHierarchy() ? skip.Get() : nullptr;
    }
};

void RegisterTestTypes() {
    static const bool done = [] {
        RegisterGameTypes();
        TypeRegistry::Global().Add<TestCourse>("TestCourse").Field("reached", &TestCourse::reached);
        TypeRegistry::Global().Add<TestGate>("TestGate").Field("carsInside", &TestGate::carsInside);
        TypeRegistry::Global()
            .Add<TestPanelRoute>("TestPanelRoute")
            .Field("ok", &TestPanelRoute::ok)
            .Field("skip", &TestPanelRoute::skip);
        return true;
    }();
    (void)done;
}

// The gate stands at z = 400, far beyond the course's largest z of 60, so the car does not enter
// it while driving the course.
const char* kTrack = R"({ "objects": [
  { "name": "Car", "tag": "Car", "components": [
      { "type": "Rigidbody", "fields": { "mass": 1200 } },
      { "type": "BoxCollider", "fields": { "size": [2, 1, 4] } },
      { "type": "CarController", "fields": { "usePlayerInput": true, "maxSpeed": 90 } } ] },
  { "name": "Course", "components": [ { "type": "TestCourse" } ] },
  { "name": "Gate", "transform": { "position": [0, 0, 400] }, "components": [
      { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [10, 2, 2] } }, { "type": "TestGate" } ] }
] })";

class DrivingCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        harness_.Scenes({{"Track", kTrack}});
    }
    int Run(const std::string& script) { return harness_.Run(script); }

    ScenarioHarness harness_{"sandline-driving"};
};

// Nothing repeats the `drive` line during the three seconds, so a throttle still at 1 shows that
// the input is held. `drive 0 0 1` then has four seconds to bring the car to rest.
TEST_F(DrivingCommandsTest, DriveHoldsThePlayersInputUntilChanged) {
    EXPECT_EQ(Run("drive 1 0\nwait 3\nexpect value PlayerDrivingInput.throttle 1\nprint CarController.speed\n"
                  "drive 0 0 1\nwait 4\nexpect value CarController.speed 0"),
              0)
        << harness_.err();
    // The script has a single `print`, so the output is one number that stod can read.
    EXPECT_GT(std::stod(harness_.out()), 20.0) << "three seconds of full throttle";
}

// `reached` gets to 3 only if the autopilot keeps asking for targets and brings the car within 6 m
// of each in turn.
TEST_F(DrivingCommandsTest, TheAutopilotDrivesTheCarThroughTheModesTargets) {
    EXPECT_EQ(Run("autopilot on\nwait-until value TestCourse.reached 3 within 60\nautopilot off"), 0)
        << harness_.err();
}

// A second player car, parked away from the first and inactive until a script switches to it.
const char* kTwoCars = R"({ "objects": [
  { "name": "Car", "tag": "Car", "components": [
      { "type": "Rigidbody", "fields": { "mass": 1200 } },
      { "type": "BoxCollider", "fields": { "size": [2, 1, 4] } },
      { "type": "CarController", "fields": { "usePlayerInput": true, "maxSpeed": 90 } } ] },
  { "name": "Spare", "tag": "Car", "active": false, "transform": { "position": [-40, 0, 0] }, "components": [
      { "type": "Rigidbody", "fields": { "mass": 1200 } },
      { "type": "BoxCollider", "fields": { "size": [2, 1, 4] } },
      { "type": "CarController", "fields": { "usePlayerInput": true, "maxSpeed": 90 } } ] },
  { "name": "Course", "components": [ { "type": "TestCourse" } ] }
] })";

// Control passes from Car to Spare when Car is deactivated, back to Car when Spare loses its tag,
// and to Spare again when Car is destroyed and the tag restored. The `mark` lines take the speeds
// that the next `expect change` lines compare with, so they must stand before the `wait`.
TEST_F(DrivingCommandsTest, TheAutopilotMovesToTheNextPlayerCarWhenItsCarGoes) {
    // Replaces the scene of the same name that SetUp installed.
    harness_.Scenes({{"Track", kTwoCars}});
    // The player's input stays at rest throughout: a car speeds up only while the autopilot drives it,
    // and coasts once it lets go.
    const char* script =
        "autopilot on\nwait 2\nexpect value @/Car.CarController.speed > 10\n"
        "set @/Car.active false\nset @/Spare.active true\nwait 3\n"
        "expect value @/Spare.CarController.speed > 10\n"
        "set @/Spare.tag \"Untagged\"\nset @/Car.active true\n"
        "mark @/Car.CarController.speed\nmark @/Spare.CarController.speed\nwait 1\n"
        "expect change @/Car.CarController.speed > 10\nexpect change @/Spare.CarController.speed < 0\n"
        "destroy @/Car\nset @/Spare.tag \"Car\"\nmark @/Spare.CarController.speed\nwait 1\n"
        "expect change @/Spare.CarController.speed > 0\n";
    EXPECT_EQ(Run(script), 0) << harness_.err();
}

// The car stays at the origin and the gate is 400 m away, so the counts come from the command
// alone. The AICar visitor leaves the count at 0 because TestGate counts only the tag "Car".
TEST_F(DrivingCommandsTest, TriggerDeliversATaggedVisitorToTheVolume) {
    EXPECT_EQ(Run("trigger enter @/Gate Car\nexpect value TestGate.carsInside 1\ntrigger exit @/Gate Car\n"
                  "expect value TestGate.carsInside 0\ntrigger enter @/Gate AICar\nexpect value "
                  "TestGate.carsInside 0"),
              0)
        << harness_.err();
}

// A panel with OK over a cutscene's Skip, and an on-foot character 12 m from where it should walk.
const char* kPanel = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [
    { "id": "ok", "name": "Ok", "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [-300, 0], "sizeDelta": [200, 100] } },
      { "type": "Image" },
      { "type": "Button", "fields": { "onClick": [ { "target": { "ref": "ok" },
                                                      "operation": "SetActive", "argument": false } ] } } ] },
    { "id": "skip", "name": "Skip", "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [300, 0], "sizeDelta": [200, 100] } },
      { "type": "Image" },
      { "type": "Button", "fields": { "onClick": [ { "target": { "ref": "skip" },
                                                      "operation": "SetActive", "argument": false } ] } } ] } ] },
  { "name": "Route", "components": [ { "type": "TestPanelRoute",
      "fields": { "ok": { "ref": "ok" }, "skip": { "ref": "skip" } } } ] },
  { "name": "Walker", "tag": "Player", "components": [
      { "type": "Rigidbody", "fields": { "mass": 70 } },
      { "type": "SphereCollider", "fields": { "radius": 0.5 } },
      { "type": "WalkingController" } ] }
] })";

// OK must stay up for 0.4 s and be gone within the next 0.3 s, so the press falls between 0.4 and
// 0.7 s after `autopilot on`. Skip then has to survive two seconds before `autopilot on skip`
// allows it to be pressed.
TEST_F(DrivingCommandsTest, TheAutopilotPressesWhatTheModeAsksAfterABeatAndSkipsOnlyWhenAsked) {
    harness_.Scenes({{"Panel", kPanel}});
    const char* script =
        "autopilot on\nexpect hold 0.4 active @/Canvas/Ok\nwait-until inactive @/Canvas/Ok within 0.3\n"
        "expect hold 2 active @/Canvas/Skip\n"
        "autopilot on skip\nwait-until inactive @/Canvas/Skip within 0.7\n";
    EXPECT_EQ(Run(script), 0) << harness_.err();
}

// The character starts at z = 0 and must settle between 11.5 and 12.5 around its target of 12.
// After `autopilot off` one frame passes before the flag is read, and going beyond 14 then shows
// that `drive` moves the character again.
TEST_F(DrivingCommandsTest, TheAutopilotWalksTheOnFootCharacterAndGivesItBack) {
    harness_.Scenes({{"Panel", kPanel}});
    const char* script =
        "autopilot on\nwait-until value @/Walker.Transform.position[2] > 11.5 within 8\n"
        "expect value @/Walker.WalkingController.autopilotEngaged true\n"
        "expect hold 1 value @/Walker.Transform.position[2] < 12.5\n"
        "autopilot off\nframes 1\nexpect value @/Walker.WalkingController.autopilotEngaged false\n"
        "drive 1 0\nwait 1\nexpect value @/Walker.Transform.position[2] > 14\n";
    EXPECT_EQ(Run(script), 0) << harness_.err();
}

TEST_F(DrivingCommandsTest, TheAutopilotTakesAnOnFootCharacterSwitchedOnWhileItDrives) {
    std::string scene = kPanel;
    const std::string walker = R"("name": "Walker", "tag": "Player")";
    // The searched text must match kPanel exactly. If the scene's wording changes, find returns
    // npos and replace throws, so the test fails instead of running with an active walker.
    scene.replace(scene.find(walker), walker.size(), R"("name": "Walker", "tag": "Player", "active": false)");
    harness_.Scenes({{"Panel", scene}});
    // Thirty frames pass with the walker inactive, so the autopilot is already running when it
    // appears; one frame must then be enough to engage it.
    const char* script =
        "autopilot on\nframes 30\nexpect value @/Walker.WalkingController.autopilotEngaged false\n"
        "call @/Walker.SetActive true\nframes 1\n"
        "expect value @/Walker.WalkingController.autopilotEngaged true\n";
    EXPECT_EQ(Run(script), 0) << harness_.err();
}

// Exit code 2 marks a line that could not be understood, as opposed to 1 for a failed expectation.
// `skip` is accepted after `on` but not after `off`.
TEST_F(DrivingCommandsTest, BadDrivingArgumentsAreScriptErrors) {
    EXPECT_EQ(Run("drive fast"), 2);
    EXPECT_EQ(Run("autopilot maybe"), 2);
    EXPECT_EQ(Run("autopilot off skip"), 2);
    EXPECT_EQ(Run("autopilot on fast"), 2);
    EXPECT_EQ(Run("trigger touch @/Gate Car"), 2);
}

} // namespace
