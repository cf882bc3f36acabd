#include "sdk/vehicle/Autopilot.h"

#include "sdk/vehicle/SteeringMath.h"
#include "tests/sdk/vehicle/DrivingTestScene.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

// A closed course of checkpoint boxes around a block of rock; a checkpoint counts when the car
// drives into it and only in order. The provider returns the first one not yet passed.
class AutopilotTest : public DrivingTestScene {
protected:
    struct Course {
        std::vector<GameObject*> checkpoints;
        std::size_t next = 0;
    };

    void BuildCourse(const std::vector<glm::vec3>& points) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject& checkpoint = Trigger("Checkpoint" + std::to_string(i), points[i], {10, 1, 10});
            Events(checkpoint).onEnter = [this, i](Collider& other) {
                if (other.gameObject().Name() == "Player" && course_.next == i) {
                    ++course_.next;
                }
            };
            course_.checkpoints.push_back(&checkpoint);
        }
    }
    Autopilot::TargetProvider Provider() {
        return [this]() -> std::optional<glm::vec3> {
            if (course_.next >= course_.checkpoints.size()) {
                return std::nullopt;
            }
            return course_.checkpoints[course_.next]->transform().position();
        };
    }

    Course course_;
};

TEST_F(AutopilotTest, FinishesAClosedCourseOfCheckpoints) {
    Wall("Block", {40, 0, 50}, {50, 1, 60});
    Wall("Pillar", {-20, 0, 60}, {6, 1, 6});
    // Round the block clockwise and back to the start line.
    BuildCourse({{0, 0, 30}, {0, 0, 100}, {40, 0, 110}, {90, 0, 95}, {85, 0, 10}, {40, 0, -10}, {0, 0, 5}});
    CarController& car = Car("Player", {0, 0, 0});
    car.usePlayerInput = true;
    Autopilot pilot(car, Provider());
    pilot.Engage();

    int steps = 0;
    while (!pilot.finished() && steps < 6000) { // 120 s of game time
        FixedStep(1);
        ++steps;
    }
    EXPECT_TRUE(pilot.finished()) << "passed " << course_.next << " of " << course_.checkpoints.size();
    EXPECT_EQ(course_.next, course_.checkpoints.size());
    Seconds(5.0);
    EXPECT_LT(car.speed(), 2.0f) << "stops when there is nowhere left to go";
    pilot.Disengage();
    EXPECT_TRUE(car.usePlayerInput) << "the player gets the car back";
}

TEST_F(AutopilotTest, BacksOutWhenStuckAgainstAWall) {
    Wall("Wall", {0, 0, 6}, {8, 1, 1});
    BuildCourse({{0, 0, 40}});
    CarController& car = Car("Player", {0, 0, 0});
    Autopilot pilot(car, Provider());
    pilot.Engage();
    float nearestZ = 0.0f;
    float reversedTo = 100.0f;
    bool sawReverse = false;
    for (int i = 0; i < 4000 && !pilot.finished(); ++i) {
        FixedStep(1);
        nearestZ = std::max(nearestZ, car.transform().position().z);
        if (pilot.recoveries() > 0) {
            reversedTo = std::min(reversedTo, car.transform().position().z);
            sawReverse = sawReverse || car.throttle < 0.0f;
        }
    }
    EXPECT_GE(pilot.recoveries(), 1);
    EXPECT_TRUE(sawReverse);
    EXPECT_TRUE(pilot.finished()) << "found its way round the wall";
}

TEST_F(AutopilotTest, DroppedCarDisengagesQuietly) {
    CarController& car = Car("Player", {0, 0, 0});
    auto pilot = std::make_unique<Autopilot>(car, Provider());
    pilot->Engage();
    Object::Destroy(car.gameObject());
    FixedStep(2);
    pilot.reset();
    SUCCEED();
}

// Waiting with nowhere to go (a level still showing its cutscene): a car whose brake pedal reverses
// it at a standstill must stay where it is, and stop from speed without backing up after.
TEST_F(AutopilotTest, WaitingWithNowhereToGoHoldsACarWhoseBrakeReverses) {
    CarController& car = Car("Player", {0, 0, 0});
    car.brakeReverses = true;
    Autopilot pilot(car, Provider());
    pilot.Engage();
    Seconds(3.0);
    EXPECT_TRUE(pilot.finished());
    EXPECT_NEAR(car.transform().position().z, 0.0f, 0.2f) << "stood still";

    pilot.Disengage();
    car.SetInputs(1.0f, 0.0f, 0.0f, false);
    Seconds(2.0);
    const float rolledTo = car.transform().position().z;
    ASSERT_GT(car.speed(), 20.0f);
    pilot.Engage();
    Seconds(4.0);
    EXPECT_LT(car.speed(), 1.0f) << "stopped";
    EXPECT_GT(car.transform().position().z, rolledTo)
        << "stopped ahead of where the brakes went on, not backing up";
    const float stoppedAt = car.transform().position().z;
    Seconds(2.0);
    EXPECT_NEAR(car.transform().position().z, stoppedAt, 0.2f);
}
