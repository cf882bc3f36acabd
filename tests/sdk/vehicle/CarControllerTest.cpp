/*
 * Tests the car's handling by setting its inputs or its body's velocity, running fixed steps, and
 * reading speed, heading and slip. Effects that depend on tuning are mostly judged by driving two
 * cars side by side that differ in one input or setting. Player cars take their inputs from the
 * static PlayerDrivingInput, which the on-screen controls write to, so the two need no reference
 * to each other. The last group checks that the remembered heading never goes stale when the car
 * or its parent turns.
 */
#include "sdk/vehicle/DrivingControls.h"
#include "tests/sdk/vehicle/DrivingTestScene.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

class CarControllerTest : public DrivingTestScene {};

struct TopSpeedCase {
    float maxSpeed;
    float acceleration;
};

// Puts both tuning values in the failure message, since the test's name shows just the top speed.
void PrintTo(const TopSpeedCase& c, std::ostream* out) {
    *out << "max speed " << c.maxSpeed << ", acceleration " << c.acceleration;
}

class CarTopSpeedTest : public DrivingTestScene, public ::testing::WithParamInterface<TopSpeedCase> {};

TEST_P(CarTopSpeedTest, FullThrottleOnFlatGroundSettlesInTheTopSpeedBand) {
    CarController& car = Car("Car", {0, 0, 0});
    car.maxSpeed = GetParam().maxSpeed;
    car.acceleration = GetParam().acceleration;
    car.throttle = 1.0f;
    float fastest = 0.0f;
    for (int i = 0; i < 1000; ++i) { // 20 s
        FixedStep(1);
        // The peak over the whole run catches a car that shoots past its top speed and then
        // settles back, which the final speed would hide.
        fastest = std::max(fastest, car.speed());
    }
    // The band is 10% either way: for a top speed of 220 the car must end between 198 and 242.
    EXPECT_NEAR(car.speed(), car.maxSpeed, 0.1f * car.maxSpeed);
    EXPECT_LE(fastest, 1.1f * car.maxSpeed);
    EXPECT_NEAR(car.transform().position().x, 0.0f, 0.01f) << "straight on";
}

INSTANTIATE_TEST_SUITE_P(Tunings, CarTopSpeedTest,
                         ::testing::Values(TopSpeedCase{60, 4}, TopSpeedCase{120, 8}, TopSpeedCase{220, 12}),
                         [](const auto& info) {
                             // The cast is needed because to_string on a float writes 60.000000,
                             // and a dot is not allowed in a test name.
                             return "MaxSpeed" + std::to_string(static_cast<int>(info.param.maxSpeed));
                         });

TEST_F(CarControllerTest, SpeedIsTheBodySpeedInKilometresPerHour) {
    CarController& car = Car("Car", {0, 0, 0});
    car.rigidbody()->velocity = {6, 0, 8};
    // √(6² + 8²) = 10 m/s, and × 3.6 gives 36 km/h. The sideways part counts too: this is the
    // body's speed, not its speed along the nose.
    EXPECT_FLOAT_EQ(car.speed(), 36.0f);
}

TEST_F(CarControllerTest, SteeringRightTurnsTowardsPlusXAndLeftTowardsMinusX) {
    CarController& right = Car("Right", {-50, 0, 0});
    CarController& left = Car("Left", {50, 0, 0});
    for (CarController* car : {&right, &left}) {
        // The cars must be rolling before they steer, since steering at a standstill does not turn
        // them.
        car->throttle = 0.6f;
    }
    Seconds(2.0);
    right.steer = 1.0f;
    left.steer = -1.0f;
    Seconds(1.0);
    // Headings are in degrees from +Z and grow towards +X, so a right turn is positive.
    EXPECT_GT(Heading(right), 30.0f);
    EXPECT_LT(Heading(left), -30.0f);
    EXPECT_GT(right.transform().position().x, -50.0f);
    EXPECT_LT(left.transform().position().x, 50.0f);
}

TEST_F(CarControllerTest, SteeringAtAStandstillDoesNotTurnTheCar) {
    CarController& car = Car("Car", {0, 0, 0});
    car.steer = 1.0f;
    Seconds(1.0);
    EXPECT_NEAR(Heading(car), 0.0f, 0.01f);
}

TEST_F(CarControllerTest, TurningHarderAtSpeedTurnsFasterUpToTheTurnRate) {
    CarController& slow = Car("Slow", {-50, 0, 0});
    CarController& fast = Car("Fast", {50, 0, 0});
    // Both cars get full lock, and only their speeds differ, 3 against 30 m/s, so any difference
    // in turning comes from speed.
    slow.rigidbody()->velocity = {0, 0, 3};
    fast.rigidbody()->velocity = {0, 0, 30};
    for (CarController* car : {&slow, &fast}) {
        car->steer = 1.0f;
    }
    Seconds(0.5);
    EXPECT_GT(fast.rigidbody()->angularVelocity, 2.0f * slow.rigidbody()->angularVelocity);
    // turnRate is in degrees per second while the body spins in radians, hence the conversion.
    EXPECT_LE(fast.rigidbody()->angularVelocity, glm::radians(fast.turnRate) + 1e-3f);
}

TEST_F(CarControllerTest, HandbrakeInACornerMakesTheCarSlide) {
    CarController& grippy = Car("Grippy", {-60, 0, 0});
    CarController& drifty = Car("Drifty", {60, 0, 0});
    for (CarController* car : {&grippy, &drifty}) {
        car->throttle = 1.0f;
    }
    Seconds(3.0); // about 80 km/h
    float gripSlip = 0.0f;
    float driftSlip = 0.0f;
    for (int i = 0; i < 60; ++i) {
        // Both cars steer alike, so the handbrake is the one difference between them.
        grippy.steer = drifty.steer = 1.0f;
        drifty.handbrake = true;
        FixedStep(1);
        // Keeps the largest slip seen, as a slide may build up and recover within these 60 steps.
        gripSlip = std::max(gripSlip, grippy.slipAngle());
        driftSlip = std::max(driftSlip, drifty.slipAngle());
    }
    EXPECT_GT(driftSlip, 20.0f);
    EXPECT_LT(gripSlip, 10.0f);
    EXPECT_LT(drifty.speed(), grippy.speed()) << "a slide costs speed";
}

TEST_F(CarControllerTest, AboveDriftSpeedTheRearLetsGo) {
    CarController& calm = Car("Calm", {-60, 0, 0});
    CarController& loose = Car("Loose", {60, 0, 0});
    // Half-way down the speed range: the 108 km/h given below is well above this limit, while the
    // calm car keeps its default one.
    loose.driftSpeed = 60.0f;
    for (CarController* car : {&calm, &loose}) {
        car->rigidbody()->velocity = {0, 0, 30}; // 108 km/h
        car->throttle = 1.0f;
    }
    float calmSlip = 0.0f;
    float looseSlip = 0.0f;
    for (int i = 0; i < 40; ++i) {
        calm.steer = loose.steer = 1.0f;
        FixedStep(1);
        calmSlip = std::max(calmSlip, calm.slipAngle());
        looseSlip = std::max(looseSlip, loose.slipAngle());
    }
    // Compares with the calm car instead of a fixed angle, because hard cornering at this speed
    // may cause some slip anyway.
    EXPECT_GT(looseSlip, calmSlip + 10.0f);
}

TEST_F(CarControllerTest, BrakeStopsTheCarAndReverseThrottleBacksUpToReverseSpeed) {
    CarController& car = Car("Car", {0, 0, 0});
    // 20 m/s is 72 km/h, which the brake has to take off within 1.5 s.
    car.rigidbody()->velocity = {0, 0, 20};
    car.brake = 1.0f;
    Seconds(1.5);
    EXPECT_LT(car.speed(), 0.5f);
    const float stoppedAt = car.transform().position().z;
    car.brake = 0.0f;
    car.throttle = -1.0f;
    Seconds(6.0);
    // forwardSpeed is negative when backing up, whereas speed has no sign and could not tell
    // reversing from driving on.
    EXPECT_NEAR(car.forwardSpeed(), -car.reverseMaxSpeed, 0.1f * car.reverseMaxSpeed);
    EXPECT_LT(car.transform().position().z, stoppedAt - 5.0f);
}

TEST_F(CarControllerTest, NitroRaisesTheTopSpeed) {
    CarController& plain = Car("Plain", {-10, 0, 0});
    CarController& boosted = Car("Boosted", {10, 0, 0});
    plain.throttle = boosted.throttle = 1.0f;
    boosted.nitro = true;
    Seconds(25.0);
    // Both cars share the default top speed, so the boosted one should settle at that value times
    // nitroBoost.
    EXPECT_NEAR(boosted.speed(), plain.maxSpeed * boosted.nitroBoost, 0.1f * plain.maxSpeed);
    EXPECT_GT(boosted.speed(), plain.speed() * 1.2f);
}

TEST_F(CarControllerTest, DisabledControllerAppliesNoInputAndTheCarCoasts) {
    CarController& car = Car("Car", {0, 0, 0});
    car.rigidbody()->velocity = {0, 0, 10};
    // Disabled before the inputs arrive: they may be stored, but they must not reach the body.
    car.SetEnabled(false);
    car.SetInputs(1.0f, 1.0f, 0.0f, false);
    Seconds(1.0);
    // The 10 m/s must last the whole second, so a disabled controller may not slow the car either.
    EXPECT_NEAR(car.speed(), 36.0f, 0.01f);
    EXPECT_NEAR(Heading(car), 0.0f, 0.01f);
}

TEST_F(CarControllerTest, PlayerCarReadsTheOnScreenControls) {
    CarController& car = Car("Car", {0, 0, 0});
    car.usePlayerInput = true;
    GameObject& hud = GameObject::Create("Hud");
    // The controls stand on an unrelated object and are never connected to the car; their presses
    // reach it through the shared input.
    auto& controls = hud.AddComponent<DrivingControls>();
    controls.PressThrottle(true);
    Seconds(2.0);
    EXPECT_GT(car.speed(), 40.0f);
    controls.PressRight(true);
    Seconds(0.5);
    EXPECT_GT(Heading(car), 10.0f);
    controls.PressLeft(true); // both: they cancel out
    // Read without a step in between, so the press itself must update the shared steer value.
    EXPECT_EQ(PlayerDrivingInput::steer, 0.0f);
    hud.SetActive(false);
    EXPECT_EQ(PlayerDrivingInput::throttle, 0.0f) << "hiding the controls lets go of them";
}

TEST_F(CarControllerTest, AfterUpdateRunsOncePerFixedStepAfterTheInputsAreRead) {
    CarController& car = Car("Car", {0, 0, 0});
    car.usePlayerInput = true;
    // Written directly, without any controls, so the value seen in the callback can only have come
    // from the shared input.
    PlayerDrivingInput::throttle = 0.5f;
    int calls = 0;
    float seen = 0.0f;
    car.afterUpdate.Add([&](CarController& updated) {
        ++calls;
        // Noting the throttle inside the callback shows the order: if it ran before the inputs
        // were read, the first call would see the old value.
        seen = updated.throttle;
    });
    FixedStep(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(seen, 0.5f);
}

TEST_F(CarControllerTest, ACarWithoutARigidbodyIsReported) {
    GameObject& object = GameObject::Create("Broken");
    // There is no Rigidbody on this object. The steps must run through without a crash and leave a
    // message in the log.
    object.AddComponent<CarController>();
    FixedStep(2);
    EXPECT_TRUE(Logged("CarController needs a Rigidbody"));
}

// The heading behind forwardSpeed is kept between calls: turning the car, or anything above it,
// must still show at once.
struct HeadingChange {
    const char* name;
    // A plain function pointer is enough because the cases' lambdas capture nothing. Both
    // transforms are passed to each case, though some use just the car.
    void (*apply)(Transform& car, Transform& rig);
    float expectedKmh; // for 10 m/s along +Z
};

void PrintTo(const HeadingChange& c, std::ostream* out) {
    *out << c.name;
}

class CarHeadingTest : public DrivingTestScene, public ::testing::WithParamInterface<HeadingChange> {};

TEST_P(CarHeadingTest, ForwardSpeedFollowsATurnMadeAfterItWasRead) {
    CarController& car = Car("Car", {0, 0, 0});
    GameObject& rig = GameObject::Create("Rig");
    car.rigidbody()->velocity = {0, 0, 10};
    // This first read is essential: it makes the car remember its heading, which the change below
    // then has to invalidate.
    EXPECT_NEAR(car.forwardSpeed(), 36.0f, 1e-3f);
    // No step runs from here on, so the velocity stays at 10 m/s along +Z and only the heading can
    // alter the result.
    GetParam().apply(car.transform(), rig.transform());
    EXPECT_NEAR(car.forwardSpeed(), GetParam().expectedKmh, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Changes, CarHeadingTest,
                         ::testing::Values(HeadingChange{"TheCarTurnsAQuarter",
                                                         [](Transform& car, Transform&) {
                                                             // The nose now points along +X, at right angles to
                                                             // the motion, so nothing of the 36 km/h lies along
                                                             // it.
                                                             car.SetEulerAngles({0, 90, 0});
                                                         },
                                                         0.0f},
                                           HeadingChange{"TheCarTurnsAbout",
                                                         [](Transform& car, Transform&) {
                                                             // Facing -Z while still moving along +Z makes the
                                                             // whole speed count as backwards, -36.
                                                             car.SetEulerAngles({0, 180, 0});
                                                         },
                                                         -36.0f},
                                           HeadingChange{"TheCarMovesUnderATurnedParent",
                                                         [](Transform& car, Transform& rig) {
                                                             rig.SetEulerAngles({0, 180, 0});
                                                             // With false the car keeps its local rotation and so
                                                             // takes on the rig's half turn. Its own rotation is
                                                             // never set, which makes the new parent the sole
                                                             // cause of the change.
                                                             car.SetParent(&rig, false);
                                                         },
                                                         -36.0f},
                                           HeadingChange{"ItsParentTurnsAbout",
                                                         [](Transform& car, Transform& rig) {
                                                             car.SetParent(&rig, false);
                                                             // Joining the rig already discards the old heading,
                                                             // so it has to be read again. Otherwise the rig's
                                                             // turn would find nothing remembered, and the case
                                                             // would prove nothing.
                                                             car.gameObject()
                                                                 .GetComponent<CarController>()
                                                                 ->forwardSpeed(); // kept again
                                                             rig.SetEulerAngles({0, 180, 0});
                                                         },
                                                         -36.0f}),
                         [](const auto& info) { return std::string(info.param.name); });
