/*
 * Checks how a Rigidbody moves its object and how the object's Transform moves the body in turn.
 * Each test builds a small scene with the PhysicsTestScene helpers, writes velocity, force or a
 * target, runs a counted number of fixed steps and reads the Transform back. Fifty steps make one
 * second, so a speed of 1 m/s is 0.02 m a step, and many expected values rest on that. The
 * parameterised test at the end moves different links of a body's parent chain and expects the
 * body to go on from its new pose.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

#include <functional>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

class RigidbodyTest : public PhysicsTestScene {};

TEST_F(RigidbodyTest, PositiveAngularVelocityTurnsForwardFromZTowardsX) {
    GameObject& car = Body("Car", {0, 0, 0});
    // A quarter turn per second for one second takes forward from (0, 0, 1) to (1, 0, 0). Angular
    // drag is set to zero because it would slow the turn and leave it short.
    BodyOf(car).angularVelocity = glm::half_pi<float>();
    BodyOf(car).angularDrag = 0.0f;
    Seconds(1.0);
    const glm::vec3 forward = car.transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 0.02f);
    EXPECT_NEAR(forward.z, 0.0f, 0.02f);
    EXPECT_NEAR(BodyOf(car).angularVelocity, glm::half_pi<float>(), 1e-4f);
}

TEST_F(RigidbodyTest, ForceAcceleratesByMassAndHeightIsCarriedAlong) {
    GameObject& car = Body("Car", {0, 3, 0});
    BodyOf(car).mass = 500.0f;
    for (int i = 0; i < 50; ++i) {
        // The force is added again before each step because a step uses it up. If it stayed on,
        // the pushes would add up and the final speed would be far above 2 m/s.
        BodyOf(car).AddForce({1000.0f, 0.0f, 0.0f}); // 2 m/s² for 1 s
        FixedStep(1);
    }
    EXPECT_NEAR(BodyOf(car).velocity.x, 2.0f, 1e-3f);
    EXPECT_NEAR(car.transform().position().x, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(car.transform().position().y, 3.0f);
}

TEST_F(RigidbodyTest, DynamicBodyDrivenIntoAWallStopsAtIt) {
    Wall("Wall", {0, 0, 10}, {20, 1, 1});
    GameObject& car = Body("Car", {0, 0, 0});
    BodyOf(car).velocity = {0, 0, 30};
    Seconds(2.0);
    // The wall's near face is at z = 9.5, so a car half a metre deep in front of its centre should
    // rest near 9.0; the limit leaves room for some overlap. Without the wall it would be at z =
    // 60.
    EXPECT_LT(car.transform().position().z, 9.6f);
    EXPECT_LT(BodyOf(car).velocity.z, 5.0f);
}

TEST_F(RigidbodyTest, CarsBumpIntoEachOther) {
    GameObject& a = Body("A", {0, 0, 0});
    GameObject& b = Body("B", {0, 0, 5});
    BodyOf(a).velocity = {0, 0, 10};
    Seconds(1.5);
    EXPECT_GT(BodyOf(b).velocity.z, 3.0f) << "the one that was hit moves on";
    // Two 1 m boxes that just touch have centres 1 m apart, so 0.9 allows a slight overlap but no
    // passing through.
    EXPECT_LT(a.transform().position().z, b.transform().position().z - 0.9f) << "never through each other";
}

TEST_F(RigidbodyTest, SettingTheTransformOfADynamicBodyTeleportsIt) {
    GameObject& car = Body("Car", {0, 0, 0});
    BodyOf(car).velocity = {1, 0, 0};
    FixedStep(5);
    car.transform().SetPosition({100, 0, 50});
    car.transform().SetEulerAngles({0, 90, 0});
    FixedStep(1);
    // The extra 0.02 is one step at 1 m/s, which shows that the step started from the new place.
    // The velocity is in world space, so the turn to 90 degrees does not redirect it.
    EXPECT_NEAR(car.transform().position().x, 100.02f, 1e-3f);
    EXPECT_NEAR(car.transform().position().z, 50.0f, 1e-3f);
    EXPECT_NEAR(car.transform().eulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(BodyOf(car).velocity.x, 1.0f, 1e-4f) << "a teleport keeps the velocity";
}

TEST_F(RigidbodyTest, InterpolatedPoseBlendsTheLastTwoSteps) {
    GameObject& car = Body("Car", {0, 0, 0});
    BodyOf(car).velocity = {0, 0, 10};
    FixedStep(3);
    const float z = car.transform().position().z;
    const PhysicsPose half = world().InterpolatedPose(BodyOf(car), 0.5f);
    // At 10 m/s a step covers 0.2 m, so halfway between the last two steps is 0.1 m behind the
    // present position. A blend of 1 gives the present pose itself.
    EXPECT_NEAR(half.position.z, z - 0.1f, 1e-4f);
    EXPECT_NEAR(world().InterpolatedPose(BodyOf(car), 1.0f).position.z, z, 1e-5f);
}

TEST_F(RigidbodyTest, BadMassIsReportedAndReplaced) {
    GameObject& car = Body("Car", {0, 0, 0});
    BodyOf(car).mass = 0.0f;
    BodyOf(car).AddForce({0, 0, 10});
    FixedStep(1);
    EXPECT_TRUE(Logged("Rigidbody mass must be positive"));
    // 10 N on 1 kg for a step of 0.02 s gives 0.2 m/s.
    EXPECT_NEAR(BodyOf(car).velocity.z, 0.2f, 1e-4f) << "treated as 1 kg";
}

TEST_F(RigidbodyTest, ColliderOnAChildOfABodyAttachesToIt) {
    GameObject& car = Body("Car", {0, 0, 0});
    GameObject& bumper = GameObject::Create("Bumper", car.transform());
    auto& box = bumper.AddComponent<BoxCollider>();
    // No step has run yet, so the owning body has to be found from the parent chain at once.
    EXPECT_EQ(box.attachedRigidbody(), &BodyOf(car));
    GameObject& rock = Wall("Rock", {5, 0, 0}, {1, 1, 1});
    EXPECT_EQ(rock.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(RigidbodyTest, ColliderParentedUnderABodyStartsMovingWithIt) {
    GameObject& car = Body("Car", {0, 0, 0});
    GameObject& crate = Wall("Crate", {0, 0, 3}, {1, 1, 1});
    // This step makes the crate static scenery first, so parenting it afterwards has to move an
    // existing shape over to the car's body.
    FixedStep(1);
    crate.transform().SetParent(&car.transform());
    BodyOf(car).velocity = {10, 0, 0};
    Seconds(1.0);
    EXPECT_NEAR(crate.transform().position().x, 10.0f, 0.05f);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(), &BodyOf(car));
}

TEST_F(RigidbodyTest, KinematicBodyPushesADynamicOneOutOfItsWay) {
    GameObject& pusher = Body("Pusher", {0, 0, 0}, {4, 1, 1});
    BodyOf(pusher).isKinematic = true;
    GameObject& crate = Body("Crate", {0, 0, 3});
    FixedStep(1);
    for (int i = 1; i <= 100; ++i) {
        // A move of 0.1 m per step is 5 m/s. The gap between the two boxes is 2 m, so contact
        // comes at about the 20th step and the crate is pushed for the rest of the way.
        BodyOf(pusher).MovePosition({0, 0, 0.1f * static_cast<float>(i)});
        FixedStep(1);
    }
    EXPECT_NEAR(pusher.transform().position().z, 10.0f, 1e-3f) << "nothing pushes it back";
    EXPECT_GT(crate.transform().position().z, 10.5f);
}

TEST_F(RigidbodyTest, KinematicMoveFartherThanOneStepCanSweepIsAJump) {
    GameObject& cart = Body("Cart", {0, 0, 0});
    BodyOf(cart).isKinematic = true;
    FixedStep(1);
    BodyOf(cart).MovePosition({0, 0, 50});
    FixedStep(1);
    EXPECT_NEAR(cart.transform().position().z, 50.0f, 1e-3f);
}

// A body under two objects at the origin; code moves something on its chain between steps. Each
// step keeps what it read from an unchanged chain, so every kind of change must still be seen.
struct ChainMoveCase {
    std::string name;
    // Called between two steps; a case may change any of the three objects, as the expected pose
    // is read back after it.
    std::function<void(GameObject& root, GameObject& middle, GameObject& car)> move;
};

void PrintTo(const ChainMoveCase& c, std::ostream* out) {
    *out << c.name;
}

class ChainTeleportTest : public PhysicsTestScene, public ::testing::WithParamInterface<ChainMoveCase> {};

TEST_P(ChainTeleportTest, MovingAnythingOnABodysChainTeleportsIt) {
    GameObject& root = GameObject::Create("Root");
    GameObject& middle = GameObject::Create("Middle");
    middle.transform().SetParent(&root.transform());
    GameObject& car = Body("Car", {0, 0, 4});
    car.transform().SetParent(&middle.transform());
    BodyOf(car).velocity = {1, 0, 0};
    BodyOf(car).drag = 0.0f;
    FixedStep(5);
    GetParam().move(root, middle, car);
    // Read after the change and before the next step, so one set of checks serves every case. If
    // the body kept its old pose, the step would write that back and these values would not hold.
    const glm::vec3 moved = car.transform().position();
    const float yaw = PhysicsPose::YawOf(car.transform().rotation());
    FixedStep(1);
    EXPECT_NEAR(car.transform().position().x, moved.x + 0.02f, 1e-3f);
    EXPECT_FLOAT_EQ(car.transform().position().y, moved.y) << "height is carried along";
    EXPECT_NEAR(car.transform().position().z, moved.z, 1e-3f);
    EXPECT_NEAR(PhysicsPose::YawOf(car.transform().rotation()), yaw, 1e-4f);
    FixedStep(1);
    EXPECT_NEAR(car.transform().position().x, moved.x + 0.04f, 1e-3f) << "and it drives on from there";
    EXPECT_FLOAT_EQ(car.transform().position().y, moved.y);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ChainTeleportTest,
    ::testing::Values(
        ChainMoveCase{"Body",
                      [](GameObject&, GameObject&, GameObject& car) {
                          car.transform().SetPosition({100, 2, 50});
                      }},
        ChainMoveCase{"Parent",
                      [](GameObject&, GameObject& middle, GameObject&) {
                          // After five steps the car is at (0.1, 0, 4), so this puts it at (30.1,
                          // 1, -16).
                          middle.transform().SetLocalPosition({30, 1, -20});
                      }},
        ChainMoveCase{"GrandparentTurn",
                      [](GameObject& root, GameObject&, GameObject&) {
                          // The car swings round the root to about (4, 0, -0.1) and its yaw
                          // becomes 90 degrees, but its velocity still points along world X.
                          root.transform().SetLocalEulerAngles({0, 90, 0});
                      }},
        ChainMoveCase{"ParentScale",
                      [](GameObject&, GameObject& middle, GameObject&) {
                          // The scale stretches the car's offset from (0.1, 0, 4) to (0.2, 0, 8),
                          // so a parent's scale alone can move the body.
                          middle.transform().SetLocalScale({2, 1, 2});
                      }},
        ChainMoveCase{"Reparented",
                      [](GameObject& root, GameObject&, GameObject& car) {
                          car.transform().SetParent(&root.transform(), false);
                          root.transform().SetLocalPosition({0, 3, 0}); // after: the car's own stamp is older
                      }}),
    [](const ::testing::TestParamInfo<ChainMoveCase>& info) { return info.param.name; });
