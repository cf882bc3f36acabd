// The driving input goes to the on-foot character while the player walks, and to the car again
// once the character's controller is off or the character is hidden.

#include "game/story/WalkingController.h"

#include "engine/physics/SphereCollider.h"
#include "tests/sdk/vehicle/DrivingTestScene.h"

#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

// Puts a car and a character 10 units apart in one driving scene. Both can be fed from the same
// PlayerDrivingInput, so each test asks who moved.
class WalkingControllerTest : public DrivingTestScene {
protected:
    void SetUp() override {
        DrivingTestScene::SetUp();
        car_ = &Car("Car", {0, 0, 0});
        // The car is set to follow the player's input, so when it stands still the input was
        // withheld from it, not merely left unused.
        car_->usePlayerInput = true;
        GameObject& walker = GameObject::Create("Walker");
        walker.SetTag("Player");
        walker.transform().SetPosition({10, 0, 0});
        walker.AddComponent<Rigidbody>().mass = 70.0f;
        walker.AddComponent<SphereCollider>().SetRadius(0.5f);
        walker_ = &walker.AddComponent<WalkingController>();
        FixedStep(1);
    }
    // These are static values that stay as set, so the keys count as held through every later
    // Seconds call. Nitro is pressed too, to let a test see that it does not reach the car.
    static void HoldKeys() {
        PlayerDrivingInput::throttle = 1.0f;
        PlayerDrivingInput::steer = 0.5f;
        PlayerDrivingInput::nitro = true;
    }
    glm::vec3 WalkerAt() const { return walker_->transform().position(); }

    CarController* car_ = nullptr;
    WalkingController* walker_ = nullptr;
};

TEST_F(WalkingControllerTest, KeysHeldOnFootWalkTheCharacterAndTheCarStays) {
    const glm::vec3 carAt = car_->transform().position();
    const glm::vec3 walkerAt = WalkerAt();
    HoldKeys();
    Seconds(1.0);
    EXPECT_GT(glm::distance(WalkerAt(), walkerAt), 2.0f) << "the character walks";
    // Compared exactly, without a tolerance: a car that received even a little throttle would have
    // crept away.
    EXPECT_EQ(car_->transform().position(), carAt) << "the car does not move";
    EXPECT_EQ(car_->speed(), 0.0f);
    EXPECT_EQ(car_->throttle, 0.0f);
    EXPECT_FALSE(car_->nitro);
}

// leaveFoot is the one step that differs between the cases: it ends walking either through the
// controller or by hiding the character.
struct BackInTheCarCase {
    const char* name;
    std::function<void(WalkingController&)> leaveFoot;
};

class BackInTheCar : public WalkingControllerTest, public ::testing::WithParamInterface<BackInTheCarCase> {};

TEST_P(BackInTheCar, TheCarDrivesOnTheHeldKeysAndTheCharacterStands) {
    HoldKeys();
    // The character is already moving when it leaves, so the test covers a change in mid-walk and
    // not only from a standstill.
    Seconds(0.5);
    GetParam().leaveFoot(*walker_);
    const glm::vec3 carAt = car_->transform().position();
    const glm::vec3 walkerAt = WalkerAt();
    Seconds(1.0);
    EXPECT_GT(car_->transform().position().z - carAt.z, 2.0f) << "the car drives";
    // The small allowance leaves room for coming to rest; a full second of walking covers more
    // than 2 units.
    EXPECT_LT(glm::distance(WalkerAt(), walkerAt), 0.3f) << "the character stands";

    // Undoes both ways of leaving, whichever the case has used; the other call then changes
    // nothing.
    walker_->gameObject().SetActive(true);
    walker_->SetOnFoot(true); // on foot again: the car gets no input
    Seconds(0.1);
    EXPECT_EQ(car_->throttle, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, BackInTheCar,
    ::testing::Values(BackInTheCarCase{"OnFootSwitchedOff", [](WalkingController& w) { w.SetOnFoot(false); }},
                      BackInTheCarCase{"CharacterHidden",
                                       [](WalkingController& w) { w.gameObject().SetActive(false); }}),
    [](const ::testing::TestParamInfo<BackInTheCarCase>& info) { return std::string(info.param.name); });

} // namespace
