/*
 * Drives an AI car over waypoint routes in fixed physics steps and judges it by where it went and
 * how fast. RouteCar puts the car at the origin and hands its controller the waypoints; the tests
 * then step until the destination is reached or a step limit runs out. The limits keep a car that
 * gets stuck from hanging the run. Extremes are gathered while driving, because the final state
 * alone would not show a slowed corner or a near miss. The obstacle tests reuse the same setup
 * with something standing on or near the route.
 */
#include "sdk/vehicle/AICarController.h"

#include "sdk/vehicle/SteeringMath.h"
#include "tests/sdk/vehicle/DrivingTestScene.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

class AICarControllerTest : public DrivingTestScene {
protected:
    // A course with a long straight, a right-angle corner and a zig-zag to the destination.
    AICarController& RouteCar(const std::vector<glm::vec3>& points) {
        CarController& car = Car("AI", {0, 0, 0});
        car.gameObject().SetTag("AICar");
        auto& ai = car.gameObject().AddComponent<AICarController>();
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject& waypoint = GameObject::Create("Waypoint" + std::to_string(i));
            waypoint.transform().SetPosition(points[i]);
            ai.waypoints.emplace_back(waypoint.transform());
        }
        return ai;
    }
    // course[0] lies half way along the first 120 m straight, and course[1] is the right-angle
    // turn to +X. The pace test relies on both positions.
    const std::vector<glm::vec3> course{{0, 0, 60}, {0, 0, 120}, {60, 0, 120}, {90, 0, 150}, {120, 0, 120}};
};

TEST_F(AICarControllerTest, DrivesTheRouteAndStopsAtTheDestination) {
    AICarController& ai = RouteCar(course);
    CarController& car = *ai.GetComponent<CarController>();
    int steps = 0;
    while (!ai.reachedDestination() && steps < 3000) { // 60 s of game time at most
        FixedStep(1);
        ++steps;
    }
    ASSERT_TRUE(ai.reachedDestination());
    // Reaching the destination does not mean standing still, so the car gets 4 s to brake before
    // its speed and resting place are checked.
    Seconds(4.0);
    EXPECT_LT(car.speed(), 2.0f);
    EXPECT_LT(SteeringMath::Distance(car.transform().position(), course.back()), 12.0f);
}

TEST_F(AICarControllerTest, HoldsItsPaceOnStraightsAndSlowsForTheCorner) {
    AICarController& ai = RouteCar(course);
    ai.targetSpeed = 80.0f;
    CarController& car = *ai.GetComponent<CarController>();
    // Both start at values that fail the checks below. If the car never passed through a sampling
    // zone, 0 and 1000 would remain and the test would not pass by accident.
    float straight = 0.0f;
    float corner = 1000.0f;
    for (int i = 0; i < 2000 && !ai.reachedDestination(); ++i) {
        FixedStep(1);
        const glm::vec3 at = car.transform().position();
        // Samples 10 m either side of course[0], well past the launch and 50 m short of the
        // corner, where the car should hold its target speed.
        if (at.z > 50 && at.z < 70 && at.x < 5) {
            straight = std::max(straight, car.speed());
        }
        if (SteeringMath::Distance(at, course[1]) < 8.0f) {
            corner = std::min(corner, car.speed());
        }
    }
    EXPECT_NEAR(straight, 80.0f, 8.0f);
    // The slowest moment within 8 m of the corner must be below 56 km/h, 70% of the target.
    EXPECT_LT(corner, 0.7f * 80.0f);
}

TEST_F(AICarControllerTest, EnablingItLateStartsTheDriveThen) {
    AICarController& ai = RouteCar(course);
    // Switched off before the first step, so the controller has had no chance to touch the pedals.
    ai.SetEnabled(false);
    CarController& car = *ai.GetComponent<CarController>();
    Seconds(2.0);
    EXPECT_LT(car.speed(), 0.1f);
    ai.SetEnabled(true);
    Seconds(3.0);
    EXPECT_GT(car.speed(), 20.0f);
    ai.SetEnabled(false);
    // No step runs after the disabling, so the throttle must be released by the disabling itself.
    EXPECT_EQ(car.throttle, 0.0f) << "disabling lets go of the pedals";
}

TEST_F(AICarControllerTest, DestroyedWaypointsAreSkipped) {
    AICarController& ai = RouteCar({{0, 0, 40}, {0, 0, 80}, {0, 0, 100}});
    // The entry stays in the list but its object is gone, so the controller meets a dead waypoint
    // in the middle of the route.
    Object::Destroy(ai.waypoints[1]->gameObject());
    for (int i = 0; i < 2000 && !ai.reachedDestination(); ++i) {
        FixedStep(1);
    }
    EXPECT_TRUE(ai.reachedDestination());
}

TEST_F(AICarControllerTest, APaceBelowOneHoldsThatShareOfTheTargetSpeed) {
    AICarController& ai = RouteCar({{0, 0, 200}});
    ai.targetSpeed = 80.0f;
    ai.pace = 0.75f;
    CarController& car = *ai.GetComponent<CarController>();
    Seconds(8.0);
    // 0.75 × 80 = 60 km/h. In 8 s at that pace the car covers at most about 133 m of the 200 m, so
    // it is still cruising when measured.
    EXPECT_NEAR(car.speed(), 60.0f, 4.0f);
}

TEST_F(AICarControllerTest, TheRacingLinePassesInsideTheCornerWithinTheCut) {
    AICarController& ai = RouteCar({{0, 0, 80}, {80, 0, 80}, {80, 0, 140}});
    ai.cornerCut = 5.0f;
    CarController& car = *ai.GetComponent<CarController>();
    const glm::vec3 corner(0, 0, 80);
    float closest = 1000.0f;
    glm::vec3 apex(0.0f);
    for (int i = 0; i < 2000 && !ai.reachedDestination(); ++i) {
        FixedStep(1);
        const glm::vec3 at = car.transform().position();
        // Keeps the position together with the distance, because the checks need to know on which
        // side of the corner the closest point lay.
        if (SteeringMath::Distance(at, corner) < closest) {
            closest = SteeringMath::Distance(at, corner);
            apex = at;
        }
    }
    ASSERT_TRUE(ai.reachedDestination());
    // The turn goes to +X, so its inside lies towards +X and back along -Z.
    EXPECT_GT(apex.x, 1.5f);
    EXPECT_LT(apex.z, 79.0f);
    // The allowed cut is 5 m, and the window from 2 to 7 m leaves room for the car not holding its
    // line exactly.
    EXPECT_GT(closest, 2.0f) << "the line cuts the corner";
    EXPECT_LT(closest, 7.0f) << "but stays near the road's centre";
}

struct ObstacleCase {
    const char* name;
    bool parkedCar; // a car standing still; otherwise a prop fixed to the ground
    float offset;   // metres to the side of the route's centre line
};

// GoogleTest uses this to print the case by its name when a test fails.
std::ostream& operator<<(std::ostream& out, const ObstacleCase& c) {
    return out << c.name;
}

class AICarObstacleTest : public AICarControllerTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(AICarObstacleTest, SteersRoundWhatStandsInItsWayInsteadOfPushingIt) {
    const ObstacleCase& c = GetParam();
    AICarController& ai = RouteCar({{0, 0, 140}});
    ai.targetSpeed = 70.0f;
    CarController& car = *ai.GetComponent<CarController>();
    // 60 m along a 140 m route, which leaves room to get up to speed before the obstacle and to
    // rejoin the line after it.
    const glm::vec3 place(c.offset, 0, 60);
    GameObject& obstacle =
        c.parkedCar ? Car("Parked", place).gameObject() : Wall("Rock", place, {2.5f, 1, 2.5f});
    float nearest = 1000.0f;
    for (int i = 0; i < 1500 && !ai.reachedDestination(); ++i) {
        FixedStep(1);
        // Measured between the two centres, not between the bodies' edges, so the 2.2 m below
        // includes part of both shapes.
        nearest = std::min(
            nearest, SteeringMath::Distance(car.transform().position(), obstacle.transform().position()));
    }
    EXPECT_TRUE(ai.reachedDestination());
    EXPECT_LT(SteeringMath::Distance(obstacle.transform().position(), place), 0.05f) << "it was not pushed";
    EXPECT_GT(nearest, 2.2f) << "it kept clear";
}

// The offsets lie on both sides of the line, +1.2 and -1.5, so a controller that could only dodge
// one way would have trouble here.
INSTANTIATE_TEST_SUITE_P(Obstacles, AICarObstacleTest,
                         ::testing::Values(ObstacleCase{"ParkedCarOnTheLine", true, 0.0f},
                                           ObstacleCase{"ParkedCarHalfOnTheLine", true, 1.2f},
                                           ObstacleCase{"PropOnTheLine", false, 0.0f},
                                           ObstacleCase{"PropHalfOnTheLine", false, -1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });
