/*
 * Checks when trigger enter and exit events are sent, to whom, and how often. A scene is built
 * from bodies, static triggers and solid walls, stepped a known number of times, and the text
 * lists kept by each object's TriggerRecorder are compared in full or counted. The world's
 * overlapCount is read as well, to show that no pair outlives its objects. Several tests act from
 * inside a handler or between steps, where the order of delivery matters. The last, parameterised
 * test switches a volume on and off around a car that stands still.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

#include <gtest/gtest.h>
#include <vector>

using Strings = std::vector<std::string>;

class TriggerEventsTest : public PhysicsTestScene {};

TEST_F(TriggerEventsTest, BodyPassingThroughTriggerEntersAndExitsOnBothObjects) {
    GameObject& gate = Trigger("Gate", {0, 0, 10});
    GameObject& car = Body("Car", {0, 0, 0});
    // At 10 m/s the car covers 0.2 m a step, far less than the gate's 4 m depth, so it spends many
    // steps inside and cannot skip over the gate.
    BodyOf(car).velocity = {0, 0, 10};

    Seconds(0.5);
    EXPECT_TRUE(Events(gate).events.empty());
    Seconds(0.6); // front reaches z = 8 at t = 0.75 s
    EXPECT_EQ(Events(gate).events, Strings{"enter Car"});
    EXPECT_EQ(Events(car).events, Strings{"enter Gate"});
    Seconds(1.0); // the back leaves z = 12 at t = 1.25 s
    EXPECT_EQ(Events(gate).events, (Strings{"enter Car", "exit Car"}));
    EXPECT_EQ(Events(car).events, (Strings{"enter Gate", "exit Gate"}));
    EXPECT_EQ(world().overlapCount(), 0u);
}

TEST_F(TriggerEventsTest, EachColliderOfOneBodyEntersAsItsOwnPair) {
    // The gate spans z 8 to 12. The nose rides 2 m ahead of the car's centre and so reaches the
    // gate about 0.2 s earlier, which gives two separate pairs although both colliders belong to
    // one body.
    GameObject& gate = Trigger("Gate", {0, 0, 10}, {20, 1, 4});
    GameObject& car = Body("Car", {0, 0, 0});
    GameObject& nose = GameObject::Create("Nose", car.transform());
    nose.transform().SetLocalPosition({0, 0, 2});
    nose.AddComponent<SphereCollider>().SetRadius(0.5f);
    nose.AddComponent<TriggerRecorder>();
    BodyOf(car).velocity = {0, 0, 10};

    Seconds(3.0);
    // Counts are used because the events of the two colliders are mixed in the gate's one list.
    EXPECT_EQ(Events(gate).Count("enter Car"), 1);
    EXPECT_EQ(Events(gate).Count("enter Nose"), 1);
    EXPECT_EQ(Events(gate).Count("exit Car"), 1);
    EXPECT_EQ(Events(gate).Count("exit Nose"), 1);
    EXPECT_EQ(Events(car).events, (Strings{"enter Gate", "exit Gate"}));
    EXPECT_EQ(Events(nose).events, (Strings{"enter Gate", "exit Gate"}));
    // The nose is one body with the car: it rode along instead of staying behind.
    EXPECT_NEAR(nose.transform().position().z, car.transform().position().z + 2.0f, 1e-3f);
}

TEST_F(TriggerEventsTest, DeactivatingAnObjectExitsAtOnceAndReactivatingEntersAgain) {
    GameObject& zone = Trigger("Zone", {0, 0, 0});
    GameObject& car = Body("Car", {0, 0, 0});
    FixedStep(2);
    ASSERT_EQ(Events(zone).events, Strings{"enter Car"});

    // The exit is sent inside SetActive, so the next lines check it with no step in between. Only
    // the zone hears it, because the car is already inactive by then.
    car.SetActive(false);
    EXPECT_EQ(Events(zone).events, (Strings{"enter Car", "exit Car"})) << "delivered without waiting a step";
    EXPECT_EQ(Events(car).events, Strings{"enter Zone"}) << "an inactive object hears nothing";
    FixedStep(3);
    // The later steps must not report the same exit a second time.
    EXPECT_EQ(Events(zone).events.size(), 2u);

    car.SetActive(true);
    // Coming back counts as a new overlap although the car never moved, so a second enter follows.
    FixedStep(2);
    EXPECT_EQ(Events(zone).events, (Strings{"enter Car", "exit Car", "enter Car"}));
}

TEST_F(TriggerEventsTest, DestroyingAnObjectExitsItsVolumesBeforeTheNextStep) {
    GameObject& zone = Trigger("Zone", {0, 0, 0});
    // Other spans x -1 to 3 and Zone -2 to 2, so the car at the origin is in both and its removal
    // has to end two pairs.
    GameObject& other = Trigger("Other", {1, 0, 0});
    GameObject& car = Body("Car", {0, 0, 0});
    FixedStep(2);
    ASSERT_EQ(Events(zone).events, Strings{"enter Car"});

    Object::Destroy(car);
    // Destroy does its work later, not inside the call, so one step is run before the exits are
    // checked.
    FixedStep(1);
    EXPECT_EQ(Events(zone).events, (Strings{"enter Car", "exit Car"}));
    EXPECT_EQ(Events(other).events, (Strings{"enter Car", "exit Car"}));
    EXPECT_EQ(world().overlapCount(), 0u);
    FixedStep(3);
    EXPECT_EQ(Events(zone).events.size(), 2u);
}

TEST_F(TriggerEventsTest, DisablingOnlyTheTriggerColliderExitsToBothSides) {
    GameObject& zone = Trigger("Zone", {0, 0, 0});
    GameObject& car = Body("Car", {0, 0, 0});
    FixedStep(2);
    // Both objects stay active and only the component goes off, so here the car hears its exit as
    // well, unlike when it is deactivated itself.
    zone.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Events(zone).events, (Strings{"enter Car", "exit Car"}));
    EXPECT_EQ(Events(car).events, (Strings{"enter Zone", "exit Zone"}));
}

TEST_F(TriggerEventsTest, TurningKinematicStopsTheBodyAndLeavesItsVolumesUntilItComesBack) {
    GameObject& zone = Trigger("Zone", {0, 0, 0}, {10, 1, 10});
    GameObject& car = Body("Car", {0, 0, -2});
    BodyOf(car).velocity = {0, 0, 2};
    FixedStep(5);
    ASSERT_EQ(Events(zone).events, Strings{"enter Car"});

    // The car is at about z = -1.8, well inside the zone's -5 to 5. The change of type ends the
    // overlap and clears the velocity, and staying in place afterwards must not start a new one.
    BodyOf(car).isKinematic = true;
    FixedStep(1);
    const glm::vec3 stoppedAt = car.transform().position();
    EXPECT_EQ(Events(zone).events, (Strings{"enter Car", "exit Car"}));
    EXPECT_EQ(BodyOf(car).velocity, glm::vec3(0.0f));
    FixedStep(20);
    // Compared exactly, with no tolerance: a stopped kinematic body must not drift at all in 20
    // steps.
    EXPECT_EQ(car.transform().position(), stoppedAt);
    EXPECT_EQ(Events(zone).events.size(), 2u) << "no new enter while it stays where it was";

    car.transform().SetPosition({0, 0, 20}); // out ...
    // The steps in between let the world see the car outside. Without them the two writes would
    // look like one short move within the zone.
    FixedStep(2);
    car.transform().SetPosition({0, 0, 1}); // ... and back in
    FixedStep(2);
    EXPECT_EQ(Events(zone).events, (Strings{"enter Car", "exit Car", "enter Car"}));
}

TEST_F(TriggerEventsTest, KinematicBodyMovedByItsTransformIsSeenByStaticTrigger) {
    GameObject& gate = Trigger("Gate", {0, 0, 5}, {4, 1, 2});
    GameObject& cart = Body("Cart", {0, 0, 0});
    BodyOf(cart).isKinematic = true;
    for (int i = 0; i < 50; ++i) {
        // The position is written straight to the Transform, with no velocity or MovePosition. The
        // gate spans z 4 to 6, so the car touches it from z = 3.5 to 6.5, about a dozen steps of
        // 0.25 m.
        cart.transform().SetPosition({0, 0, 0.25f * static_cast<float>(i)});
        FixedStep(1);
    }
    EXPECT_EQ(Events(gate).events, (Strings{"enter Cart", "exit Cart"}));
    EXPECT_EQ(Events(cart).events, (Strings{"enter Gate", "exit Gate"}));
}

TEST_F(TriggerEventsTest, KinematicBodyUsingMovePositionIsSeenByStaticTriggerAndEndsWhereAsked) {
    GameObject& gate = Trigger("Gate", {0, 0, 5}, {4, 1, 2});
    GameObject& cart = Body("Cart", {0, 0, 0});
    BodyOf(cart).isKinematic = true;
    FixedStep(1);
    for (int i = 1; i <= 50; ++i) {
        // The target is reached by the step that follows, so after the last one, 0.25 * 50, the
        // cart has to be at z = 12.5.
        BodyOf(cart).MovePosition({0, 0, 0.25f * static_cast<float>(i)});
        FixedStep(1);
    }
    EXPECT_EQ(Events(gate).events, (Strings{"enter Cart", "exit Cart"}));
    EXPECT_NEAR(cart.transform().position().z, 12.5f, 1e-3f);
}

TEST_F(TriggerEventsTest, KinematicTriggerDetectsStaticScenery) {
    Wall("Rock", {0, 0, 5}, {2, 1, 2});
    GameObject& probe = Trigger("Probe", {0, 0, 0}, {1, 1, 1});
    // The kinematic body is what lets this trigger notice a wall without a Rigidbody; a trigger
    // with no body ignores such scenery, as the next test shows.
    probe.AddComponent<Rigidbody>().isKinematic = true;
    for (int i = 0; i < 40; ++i) {
        probe.transform().SetPosition({0, 0, 0.25f * static_cast<float>(i)});
        FixedStep(1);
    }
    EXPECT_EQ(Events(probe).events, (Strings{"enter Rock", "exit Rock"}));
}

TEST_F(TriggerEventsTest, StaticTriggersIgnoreStaticScenery) {
    GameObject& zone = Trigger("Zone", {0, 0, 0});
    Wall("Rock", {0, 0, 0}, {1, 1, 1});
    Trigger("OtherZone", {1, 0, 0});
    FixedStep(5);
    // None of the three objects has a Rigidbody, so overlapping is not enough to make a pair,
    // neither between trigger and wall nor between two triggers.
    EXPECT_TRUE(Events(zone).events.empty());
}

TEST_F(TriggerEventsTest, ResizingATriggerEntersAndExitsButNotWhileTheOverlapGoesOn) {
    GameObject& zone = Trigger("Zone", {0, 0, 0}, {1, 1, 1});
    GameObject& car = Body("Car", {0, 0, 5});
    FixedStep(2);
    EXPECT_TRUE(Events(zone).events.empty());

    auto& box = *zone.GetComponent<BoxCollider>();
    // A width of 12 reaches 6 m each way and takes in the car, which spans z 4.5 to 5.5. The
    // trigger has to notice this although nothing in the scene moved.
    box.SetSize({12, 1, 12});
    FixedStep(2);
    EXPECT_EQ(Events(zone).events, Strings{"enter Car"});
    box.SetSize({14, 1, 14}); // rebuilt, still overlapping: nothing to say
    FixedStep(2);
    EXPECT_EQ(Events(zone).events, Strings{"enter Car"});
    // At this size the zone ends at z = 1, so the car is outside again and both sides get one
    // exit.
    box.SetSize({2, 1, 2});
    FixedStep(2);
    EXPECT_EQ(Events(zone).events, (Strings{"enter Car", "exit Car"}));
    EXPECT_EQ(Events(car).events, (Strings{"enter Zone", "exit Zone"}));
}

TEST_F(TriggerEventsTest, MovingAStaticTriggerByItsTransformIsPickedUp) {
    GameObject& zone = Trigger("Zone", {20, 0, 0});
    GameObject& car = Body("Car", {0, 0, 0});
    FixedStep(2);
    // The zone has no body to drive it, so writing its Transform is the whole move; it goes from x
    // = 20 to cover the resting car.
    zone.transform().SetPosition({0, 0, 0});
    FixedStep(2);
    EXPECT_EQ(Events(car).events, Strings{"enter Zone"});
}

// A trigger whose handler spawns, destroys and deactivates bodies in the middle of delivery.
TEST_F(TriggerEventsTest, HandlersMayCreateDestroyAndDeactivateBodies) {
    GameObject& zone = Trigger("Zone", {0, 0, 0}, {6, 1, 6});
    // The reference is not kept because this object is destroyed during the test. The three bodies
    // sit at x = 0, 1.5 and -1.5 and are 1 m wide, so they never touch and push each other out of
    // the zone.
    Body("First", {0, 0, 0});
    GameObject& second = Body("Second", {1.5f, 0, 0});
    std::vector<GameObject*> spawned;
    Events(zone).onEnter = [&](Collider& other) {
        if (other.gameObject().Name() == "First") {
            Object::Destroy(other.gameObject());
            // A new body is added while events are still being delivered. It must be picked up by
            // a later step and enter once, without disturbing the events already on their way.
            GameObject& child = Body("Spawned", {-1.5f, 0, 0});
            spawned.push_back(&child);
        } else if (other.gameObject().Name() == "Second") {
            // This ends the pair from within its own enter event, so the exit has to follow that
            // enter exactly once.
            other.gameObject().SetActive(false);
        }
    };
    FixedStep(1);
    FixedStep(3);
    EXPECT_EQ(Events(zone).Count("enter First"), 1);
    EXPECT_EQ(Events(zone).Count("exit First"), 1);
    EXPECT_EQ(Events(zone).Count("enter Second"), 1);
    EXPECT_EQ(Events(zone).Count("exit Second"), 1);
    EXPECT_EQ(Events(zone).Count("enter Spawned"), 1);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(Events(*spawned[0]).events, Strings{"enter Zone"});
    EXPECT_FALSE(second.activeSelf());
    // First is gone and Second is inactive, which leaves the zone and Spawned as the one remaining
    // pair.
    EXPECT_EQ(world().overlapCount(), 1u);
}

TEST_F(TriggerEventsTest, ExitHandlerMayDestroyTheTriggerItLeft) {
    GameObject& zone = Trigger("Zone", {0, 0, 0});
    GameObject& car = Body("Car", {0, 0, 0});
    GameObject& other = Trigger("Other", {0, 0, 0});
    Events(car).onExit = [&](Collider&) { Object::Destroy(other); };
    FixedStep(2);
    car.SetActive(false); // exits both volumes; the first exit destroys the second volume
    FixedStep(3);
    EXPECT_EQ(Events(zone).Count("exit Car"), 1);
    EXPECT_EQ(world().overlapCount(), 0u);
}

TEST_F(TriggerEventsTest, NoStepRunsAtTimeScaleZeroAndAQuarterAsManyAtAQuarter) {
    GameObject& car = Body("Car", {0, 0, 0});
    BodyOf(car).velocity = {0, 0, 5};
    FixedStep(1);
    // The counter already includes the step above, so the later checks use the difference from
    // this value.
    const std::uint64_t before = world().stepCount();
    const glm::vec3 at = car.transform().position();

    Time::SetTimeScale(0.0f);
    // Frames go on but game time stands still, so neither the step count nor the car's position
    // may change.
    Frames(120);
    EXPECT_EQ(world().stepCount(), before);
    EXPECT_EQ(car.transform().position(), at);

    Time::SetTimeScale(0.25f);
    Frames(240); // 4 s of real time: 1 s of game time
    EXPECT_EQ(world().stepCount() - before, 50u);
    // 50 steps of 0.02 s at 5 m/s make 5 m; the tolerance is wider than the 0.1 m covered in one
    // step.
    EXPECT_NEAR(car.transform().position().z - at.z, 5.0f, 0.15f);
}

// A car parked inside a volume that the game switches on and off: each switch is heard once, by
// both sides, without the car moving.
struct SwitchedVolumeCase {
    const char* name;
    // Says what gets switched: the collider component alone, the object that holds it, or the
    // object above that one.
    enum class Switch { Collider, Object, Parent } what;
    bool kinematicCar;
};

class SwitchedVolumeTest : public PhysicsTestScene, public ::testing::WithParamInterface<SwitchedVolumeCase> {
protected:
    // Takes the kind of switch from the case, so the test body reads the same for each of them.
    void Switch(GameObject& volume, bool on) {
        switch (GetParam().what) {
        case SwitchedVolumeCase::Switch::Collider:
            volume.GetComponent<BoxCollider>()->SetEnabled(on);
            break;
        case SwitchedVolumeCase::Switch::Object:
            volume.SetActive(on);
            break;
        case SwitchedVolumeCase::Switch::Parent:
            // Needs a volume that has a parent, which the test provides with Level. The volume's
            // own active flag is not written; it goes off and on through its ancestor.
            volume.transform().parent()->gameObject().SetActive(on);
            break;
        }
    }
};

TEST_P(SwitchedVolumeTest, ParkedCarEntersWhenTheVolumeIsSwitchedOnAndExitsWhenOff) {
    GameObject& level = GameObject::Create("Level");
    GameObject& finish = Trigger("Finish", {0, 0, 0});
    finish.transform().SetParent(&level.transform());
    GameObject& car = Body("Car", {0, 0, 0.5f});
    // Both types are tried because a body that stands still has to be noticed by a volume
    // appearing around it, whether it is dynamic or kinematic.
    BodyOf(car).isKinematic = GetParam().kinematicCar;
    // Switched off before the first step, so the car has not met the volume when the long wait
    // begins.
    Switch(finish, false);
    // Two seconds with the car at rest, so the enter that follows cannot come from any movement
    // left over from the setup.
    FixedStep(100);
    ASSERT_TRUE(Events(car).events.empty());

    Switch(finish, true);
    FixedStep(1);
    EXPECT_EQ(Events(car).events, Strings{"enter Finish"}) << "on the first step after the switch";
    EXPECT_EQ(Events(finish).events, Strings{"enter Car"});
    FixedStep(10);
    // Staying inside for ten more steps must not repeat the enter.
    EXPECT_EQ(Events(car).events.size(), 1u);

    Switch(finish, false);
    FixedStep(1);
    EXPECT_EQ(Events(car).events, (Strings{"enter Finish", "exit Finish"}));
    FixedStep(100);

    // The second round shows that the exit cleared the pair fully; a leftover record of the first
    // overlap would keep this enter from being reported.
    Switch(finish, true);
    FixedStep(1);
    EXPECT_EQ(Events(car).events, (Strings{"enter Finish", "exit Finish", "enter Finish"}));
    EXPECT_EQ(world().overlapCount(), 1u);
}

// The first three cases take each kind of switch with a dynamic car, the last two repeat the
// collider and the parent with a kinematic one.
INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchedVolumeTest,
    ::testing::Values(SwitchedVolumeCase{"Collider", SwitchedVolumeCase::Switch::Collider, false},
                      SwitchedVolumeCase{"Object", SwitchedVolumeCase::Switch::Object, false},
                      SwitchedVolumeCase{"ParentObject", SwitchedVolumeCase::Switch::Parent, false},
                      SwitchedVolumeCase{"ColliderKinematicCar", SwitchedVolumeCase::Switch::Collider, true},
                      SwitchedVolumeCase{"ParentObjectKinematicCar", SwitchedVolumeCase::Switch::Parent,
                                         true}),
    [](const ::testing::TestParamInfo<SwitchedVolumeCase>& info) { return std::string(info.param.name); });
