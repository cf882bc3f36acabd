#include "app/runner/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "sdk/vehicle/AutopilotRoute.h"
#include "sdk/vehicle/CarController.h"

#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// A course of three points; a point counts as reached within 6 m of the car.
class TestCourse : public Component, public AutopilotRoute {
public:
    std::vector<glm::vec3> points{{0, 0, 60}, {60, 0, 60}, {60, 0, 0}};
    int reached = 0;

    std::optional<glm::vec3> NextAutopilotTarget() override {
        CarController* car = FindObjectOfType<CarController>();
        if (car != nullptr && reached < static_cast<int>(points.size()) &&
            glm::length(car->transform().position() - points[static_cast<std::size_t>(reached)]) < 6.0f) {
            ++reached;
        }
        if (reached >= static_cast<int>(points.size())) {
            return std::nullopt;
        }
        return points[static_cast<std::size_t>(reached)];
    }
};

class TestGate : public Component {
public:
    int carsInside = 0;
    void OnTriggerEnter(Collider& other) override { carsInside += other.CompareTag("Car") ? 1 : 0; }
    void OnTriggerExit(Collider& other) override { carsInside -= other.CompareTag("Car") ? 1 : 0; }
};

void RegisterTestTypes() {
    static const bool done = [] {
        RegisterGameTypes();
        TypeRegistry::Global().Add<TestCourse>("TestCourse").Field("reached", &TestCourse::reached);
        TypeRegistry::Global().Add<TestGate>("TestGate").Field("carsInside", &TestGate::carsInside);
        return true;
    }();
    (void)done;
}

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
        Log::Reset();
        Log::SetStderrSink(false);
        root_ = std::filesystem::temp_directory_path() /
                ("sandline-driving-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
        for (const char* folder : {"scenes", "audio", "config"}) {
            std::filesystem::create_directories(root_ / "assets" / folder);
        }
        Write(
            "assets/config/links.json",
            R"({"PrivacyPolicyUrl": "https://a.test/p", "RateUsLink": "https://a.test/r", "MoreGames": "https://a.test/m"})");
        Write("assets/config/sdk.json", "{}");
        Write("assets/scenes/build.json", R"({"scenes": ["Track"]})");
        Write("assets/scenes/Track.json", kTrack);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative) << text;
    }

    int Run(const std::string& script) {
        GameAppSettings settings;
        settings.assetsDirectory = root_ / "assets";
        settings.dataDirectory = root_ / "data";
        GameApp app(settings);
        std::string error;
        EXPECT_TRUE(app.Boot(error)) << error;
        ScenarioRunner runner(app, out_, err_);
        std::vector<std::string> lines;
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        const int code = runner.Run(lines, "driving.scn");
        for (const LogRecord& record : Log::History()) {
            if (record.level == LogLevel::Error) {
                err_ << Log::Format(record) << "\n";
            }
        }
        return code;
    }

    std::filesystem::path root_;
    std::ostringstream out_, err_;
};

TEST_F(DrivingCommandsTest, DriveHoldsThePlayersInputUntilChanged) {
    EXPECT_EQ(Run("drive 1 0\nwait 3\nexpect value PlayerDrivingInput.throttle 1\nprint CarController.speed\n"
                  "drive 0 0 1\nwait 4\nexpect value CarController.speed 0"),
              0)
        << err_.str();
    EXPECT_GT(std::stod(out_.str()), 20.0) << "three seconds of full throttle";
}

TEST_F(DrivingCommandsTest, TheAutopilotDrivesTheCarThroughTheModesTargets) {
    EXPECT_EQ(Run("autopilot on\nwait-until value TestCourse.reached 3 within 60\nautopilot off"), 0)
        << err_.str();
}

TEST_F(DrivingCommandsTest, TriggerDeliversATaggedVisitorToTheVolume) {
    EXPECT_EQ(Run("trigger enter @/Gate Car\nexpect value TestGate.carsInside 1\ntrigger exit @/Gate Car\n"
                  "expect value TestGate.carsInside 0\ntrigger enter @/Gate AICar\nexpect value "
                  "TestGate.carsInside 0"),
              0)
        << err_.str();
}

TEST_F(DrivingCommandsTest, BadDrivingArgumentsAreScriptErrors) {
    EXPECT_EQ(Run("drive fast"), 2);
    EXPECT_EQ(Run("autopilot maybe"), 2);
    EXPECT_EQ(Run("trigger touch @/Gate Car"), 2);
}

} // namespace
