/*
 * Checks which cars the registry service lists and in what order. Listed() copies the current
 * entries into a vector of pointers, so the tests compare both identity and order. The
 * parameterised test makes one of two cars leave in a given way, runs a frame, and, where a way
 * back exists, expects the car at the end of the list again.
 */
#include "sdk/vehicle/CarRegistry.h"

#include "engine/core/Engine.h"
#include "tests/sdk/vehicle/DrivingTestScene.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

class CarRegistryTest : public DrivingTestScene {
protected:
    std::vector<const CarController*> Listed() {
        const auto& cars = engine().GetService<CarRegistry>().cars();
        return {cars.begin(), cars.end()};
    }
};

TEST_F(CarRegistryTest, ListsEnabledCarsInTheOrderTheyWereEnabled) {
    CarController& first = Car("First", {0, 0, 0});
    CarController& second = Car("Second", {10, 0, 0});
    EXPECT_EQ(Listed(), (std::vector<const CarController*>{&first, &second}));
    // Going off and on moves the first car from the front to the back: {first, second} becomes
    // {second, first}.
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ(Listed(), (std::vector<const CarController*>{&second, &first})) << "re-enabled joins last";
}

struct Leaving {
    const char* name;
    std::function<void(CarController&)> leave;
    std::function<void(CarController&)> comeBack; // empty: it cannot
};

void PrintTo(const Leaving& way, std::ostream* out) {
    *out << way.name;
}

class CarRegistryLeaveTest : public CarRegistryTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(CarRegistryLeaveTest, ACarThatStopsTakingPartLeavesTheListAndComesBack) {
    // This car never leaves, which shows that only the other one is dropped.
    CarController& stays = Car("Stays", {0, 0, 0});
    CarController& car = Car("Car", {10, 0, 0});
    GetParam().leave(car);
    Frames(1); // a destroyed car is deleted at the end of the frame; the list must not keep it
    EXPECT_EQ(Listed(), (std::vector<const CarController*>{&stays}));
    // An empty std::function tests false, so the two destroy cases stop here; their car is already
    // deleted and the reference must not be used.
    if (GetParam().comeBack) {
        GetParam().comeBack(car);
        EXPECT_EQ(Listed(), (std::vector<const CarController*>{&stays, &car}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CarRegistryLeaveTest,
    ::testing::Values(Leaving{"ControllerDisabled", [](CarController& c) { c.SetEnabled(false); },
                              [](CarController& c) { c.SetEnabled(true); }},
                      Leaving{"ObjectDeactivated", [](CarController& c) { c.gameObject().SetActive(false); },
                              [](CarController& c) { c.gameObject().SetActive(true); }},
                      Leaving{"ObjectDestroyed",
                              [](CarController& c) { GameObject::Destroy(c.gameObject()); }, nullptr},
                      Leaving{"ControllerDestroyed", [](CarController& c) { Object::Destroy(c); }, nullptr}),
    [](const ::testing::TestParamInfo<Leaving>& info) { return std::string(info.param.name); });

} // namespace
