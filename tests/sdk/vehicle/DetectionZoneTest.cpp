/*
 * Places a parked car with a detection zone at the origin and moves other objects in and out of
 * reach, counting the zone's targets after stepping the physics. The cases cover the tag filter,
 * cars made of several colliders, destroyed targets and zones that overlap each other.
 */
#include "sdk/vehicle/DetectionZone.h"

#include "tests/sdk/vehicle/DrivingTestScene.h"

#include <gtest/gtest.h>

class DetectionZoneTest : public DrivingTestScene {
protected:
    // A parked car whose zone of 10 m looks for cars.
    DetectionZone& Watcher() {
        CarController& car = Car("Watcher", {0, 0, 0});
        // Car() tags every car "Car", the very tag this zone looks for; the other tag keeps the
        // watcher from matching its own zone.
        car.gameObject().SetTag("AICar");
        GameObject& zoneObject = GameObject::Create("Zone", car.transform());
        auto& zone = zoneObject.AddComponent<DetectionZone>();
        zone.tags = {"Car"};
        return zone;
    }
};

TEST_F(DetectionZoneTest, TaggedCarsAppearWhileInsideAndLeaveAfter) {
    DetectionZone& zone = Watcher();
    CarController& passer = Car("Passer", {5, 0, -30});
    passer.rigidbody()->velocity = {0, 0, 15};
    GameObject& crate = Body("Crate", {-5, 0, -30});
    crate.SetTag("Prop");
    BodyOf(crate).velocity = {0, 0, 15};

    // At 15 m/s from z = -30 the passer is near z = -15 now, still outside the 10 m.
    Seconds(1.0);
    EXPECT_EQ(zone.targetCount(), 0);
    Seconds(1.5); // passer at z ≈ 7.5: inside
    ASSERT_EQ(zone.targetCount(), 1);
    EXPECT_EQ(zone.targets()[0].Get(), &passer.gameObject());
    EXPECT_FALSE(zone.Contains(crate)) << "not a tag it looks for";
    Seconds(2.0);
    EXPECT_EQ(zone.targetCount(), 0);
}

TEST_F(DetectionZoneTest, ACarWithSeveralCollidersIsOneTargetUntilTheLastLeaves) {
    DetectionZone& zone = Watcher();
    CarController& truck = Car("Truck", {0, 0, 8});
    GameObject& trailer = GameObject::Create("Trailer", truck.transform());
    trailer.transform().SetLocalPosition({0, 0, -6});
    trailer.AddComponent<BoxCollider>().SetSize({2, 1, 6});
    FixedStep(2);
    EXPECT_EQ(zone.targetCount(), 1);
    // The cab now spans z = 16.9 to 21.1 and the trailer, 6 m behind, z = 10 to 16, so only the
    // trailer still reaches the zone's edge.
    truck.transform().SetPosition({0, 0, 19}); // cab out, trailer still in
    FixedStep(2);
    EXPECT_EQ(zone.targetCount(), 1);
    truck.transform().SetPosition({0, 0, 40});
    FixedStep(2);
    EXPECT_EQ(zone.targetCount(), 0);
}

TEST_F(DetectionZoneTest, ADestroyedTargetLeavesTheList) {
    DetectionZone& zone = Watcher();
    CarController& other = Car("Other", {0, 0, 6});
    FixedStep(2);
    ASSERT_EQ(zone.targetCount(), 1);
    Object::Destroy(other.gameObject());
    // Read before any step, so the count cannot rely on the physics reporting an exit.
    EXPECT_EQ(zone.targetCount(), 0) << "a destroyed object is none at once";
    FixedStep(2);
    EXPECT_EQ(zone.targetCount(), 0);
}

TEST_F(DetectionZoneTest, OtherZonesAreNotTargets) {
    DetectionZone& zone = Watcher();
    // The body starts at z = 15.9, beyond 10 m, but two 10 m zones 18 m apart overlap.
    CarController& other = Car("Other", {0, 0, 18}); // its body is outside, its zone overlaps ours
    other.gameObject().SetTag("Car");
    GameObject& otherZone = GameObject::Create("OtherZone", other.transform());
    // Looks for the watcher's tag, so a zone mistaken for its car would show up on either side.
    otherZone.AddComponent<DetectionZone>().tags = {"AICar"};
    FixedStep(2);
    EXPECT_EQ(zone.targetCount(), 0);
    EXPECT_EQ(otherZone.GetComponent<DetectionZone>()->targetCount(), 0);
}
