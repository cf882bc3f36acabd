/*
 * Checks when a lamp on a car lights up and which colour it then shows. Each case first gets the
 * car rolling if it asks for that, sets the pedals, and compares both the reported state and the
 * drawn colour. The pedals are then swapped for plain throttle, which must bring the lamp's own
 * colour back.
 */
#include "sdk/vehicle/BrakeLight.h"

#include "engine/render/ShapeRenderer.h"
#include "tests/sdk/vehicle/DrivingTestScene.h"

#include <gtest/gtest.h>

namespace {

constexpr glm::vec4 kUnlit{0.8f, 0.2f, 0.15f, 1.0f};
constexpr glm::vec4 kLit{1.0f, 0.5f, 0.4f, 1.0f};

struct BrakeCase {
    const char* name;
    float throttle;
    float brake;
    bool handbrake;
    bool rolling; // moving forwards when the pedals are set
    bool lit;
};

class BrakeLightTest : public DrivingTestScene, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(BrakeLightTest, LightsWhileTheCarBrakes) {
    const BrakeCase& c = GetParam();
    CarController& car = Car("Car", {0, 0, 0});
    // Makes the brake pedal back the car up at a standstill, the situation in which the last case
    // expects no light.
    car.brakeReverses = true;
    // The light is never handed a car: its place under the car is the one link between them.
    GameObject& lamp = GameObject::Create("Lamp", car.transform());
    ShapeRenderer& shape = lamp.AddComponent<ShapeRenderer>();
    // The light is not told this colour, so it must take it from the shape in order to restore it.
    shape.color = kUnlit;
    BrakeLight& light = lamp.AddComponent<BrakeLight>();
    light.litColor = kLit;
    if (c.rolling) {
        car.SetInputs(1.0f, 0.0f, 0.0f, false);
        Seconds(1.0);
    }
    car.SetInputs(c.throttle, 0.0f, c.brake, c.handbrake);
    Seconds(0.1);
    EXPECT_EQ(light.lit(), c.lit);
    EXPECT_EQ(shape.color, c.lit ? kLit : kUnlit);
    car.SetInputs(1.0f, 0.0f, 0.0f, false);
    Seconds(0.1);
    EXPECT_EQ(shape.color, kUnlit) << "back to its own colour once the brake is let go";
}

INSTANTIATE_TEST_SUITE_P(
    Pedals, BrakeLightTest,
    ::testing::Values(BrakeCase{"Accelerating", 1.0f, 0.0f, false, true, false},
                      BrakeCase{"BrakePedalWhileRolling", 0.0f, 1.0f, false, true, true},
                      BrakeCase{"ThrottleBackWhileRolling", -1.0f, 0.0f, false, true, true},
                      BrakeCase{"Handbrake", 0.0f, 0.0f, true, true, true},
                      BrakeCase{"BrakeHeldToReverseFromAStandstill", 0.0f, 1.0f, false, false, false}),
    [](const ::testing::TestParamInfo<BrakeCase>& info) { return info.param.name; });

} // namespace
