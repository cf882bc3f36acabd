// Scenery is placed from the local transforms of its object and every ancestor. A step looks only
// at colliders whose chain of Transforms changed, whose own values were written, or whose host
// body came, went or changed type, so each kind of change must still move the fixture.

#include "tests/engine/physics/PhysicsTestScene.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// What a case's change works on. The members are references, so copying a Nest gives another view
// of the same three objects. Zone alone carries a collider and a recorder; root and middle are
// bare links in the chain of Transforms above it.
struct Nest {
    GameObject& root;
    GameObject& middle;
    GameObject& zone;
    // FixedStep is protected in PhysicsTestScene and the case lambdas are written outside the
    // class, so MakeNest hands them this wrapper. A change calls it when one write has to be taken
    // in by a step before the next write is made.
    std::function<void(int)> step; // fixed steps in the middle of a change
};

// The car has to stand clear of the zone's first place, x 9 to 11 and z -1 to 1, and inside the
// place the change gives it. The name becomes part of the gtest test name, so it must be unique in
// the suite and use letters, digits or underscores.
struct PlacementCase {
    std::string name;
    glm::vec3 car; // where the car waits for the zone to come to it
    std::function<void(Nest&)> change;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// PlacementCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

// The TEST_F tests further down share this fixture for MakeNest. They run without a parameter, so
// they must not call GetParam().
class ColliderPlacementTest : public PhysicsTestScene, public ::testing::WithParamInterface<PlacementCase> {
protected:
    // A 2×2 trigger at (10, 0, 0), under two objects at the origin.
    Nest MakeNest() {
        GameObject& root = GameObject::Create("Root");
        GameObject& middle = GameObject::Create("Middle");
        middle.transform().SetParent(&root.transform());
        GameObject& zone = Trigger("Zone", {10, 0, 0}, {2, 1, 2});
        // Both parents are still at the origin, unturned and unscaled, so the zone's local and
        // world positions are both (10, 0, 0). The expected places in the cases are worked out
        // from that.
        zone.transform().SetParent(&middle.transform());
        // The lambda captures the fixture itself, so step may be called only while the test is
        // running.
        return Nest{root, middle, zone, [this](int count) { FixedStep(count); }};
    }
};

TEST_P(ColliderPlacementTest, AChangeAnywhereUpTheChainMovesTheFixture) {
    Nest nest = MakeNest();
    GameObject& car = Body("Car", GetParam().car);
    FixedStep(3);
    // A car that already touched the zone would have its enter event taken for the effect of the
    // change, so such a case stops here.
    ASSERT_TRUE(Events(nest.zone).events.empty());
    GetParam().change(nest);
    FixedStep(2);
    // The whole list is compared, not just its last entry, so a repeated enter or a stray exit
    // during the change fails as well.
    EXPECT_EQ(Events(nest.zone).events, Strings{"enter Car"});
    EXPECT_EQ(Events(car).events, Strings{"enter Zone"});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ColliderPlacementTest,
    ::testing::Values(PlacementCase{"TheRootMoves",
                                    {30, 0, 0},
                                    [](Nest& n) {
                                        // The zone keeps its local x of 10, so its world x becomes
                                        // 20 + 10 = 30, where the car waits.
                                        n.root.transform().SetLocalPosition({20, 0, 0});
                                    }},
                      PlacementCase{"TheMiddleTurns",
                                    {0, 0, 10},
                                    [](Nest& n) {
                                        // A turn of -90 degrees about Y takes +X to +Z, so the
                                        // zone swings from (10, 0, 0) to (0, 0, 10) though its own
                                        // Transform is never written.
                                        n.middle.transform().SetLocalRotation(
                                            glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
                                    }},
                      PlacementCase{"TheRootScales",
                                    {20, 0, 0},
                                    [](Nest& n) {
                                        // Scale acts on both the offset and the box: the centre
                                        // goes from x = 10 to 20 and the width from 2 to 4, so the
                                        // zone spans x 18 to 22.
                                        n.root.transform().SetLocalScale({2, 1, 2});
                                    }},
                      PlacementCase{"TheZoneChangesParent",
                                    {-30, 0, 0},
                                    [](Nest& n) {
                                        GameObject& other = GameObject::Create("Other");
                                        other.transform().SetLocalPosition({-40, 0, 0});
                                        // Passing false keeps the local position instead of the
                                        // world one, so the zone lands at -40 + 10 = -30. Keeping
                                        // the world position would leave it at 10, away from the
                                        // car.
                                        n.zone.transform().SetParent(&other.transform(), false);
                                    }},
                      PlacementCase{"TheMiddleChangesParent",
                                    {-30, 0, 0},
                                    [](Nest& n) {
                                        GameObject& other = GameObject::Create("Other");
                                        other.transform().SetLocalPosition({-40, 0, 0});
                                        // The zone's own parent stays the same here; the chain
                                        // changes one link higher. Middle keeps its local zero
                                        // under Other, which puts the zone at -40 + 10 = -30.
                                        n.middle.transform().SetParent(&other.transform(), false);
                                    }},
                      PlacementCase{"TheRootMovesInTheWorld",
                                    {30, 0, 0},
                                    [](Nest& n) {
                                        // The root has no parent, so this gives the same pose as
                                        // SetLocalPosition but arrives through the world-space
                                        // setter, which has to be noticed too.
                                        n.root.transform().SetPosition({20, 0, 0});
                                    }},
                      PlacementCase{"TheMiddleTurnsByEulerAngles",
                                    {0, 0, 10},
                                    [](Nest& n) {
                                        n.middle.transform().SetEulerAngles({0, -90, 0});
                                    }},
                      PlacementCase{"TheRootIsSwitchedOffMovedAndSwitchedOn",
                                    {30, 0, 0},
                                    [](Nest& n) {
                                        // No step runs between these three lines, so the next step
                                        // meets an active zone that has already shifted by 20.
                                        n.root.SetActive(false);
                                        n.root.transform().SetLocalPosition({20, 0, 0});
                                        n.root.SetActive(true);
                                    }},
                      PlacementCase{"TheRootTurnsInTheWorld",
                                    {0, 0, 10},
                                    [](Nest& n) {
                                        n.root.transform().SetRotation(
                                            glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
                                    }},
                      PlacementCase{"TheMiddleTurnsByLocalEulerAngles",
                                    {0, 0, 10},
                                    [](Nest& n) {
                                        n.middle.transform().SetLocalEulerAngles({0, -90, 0});
                                    }},
                      PlacementCase{"TheZoneChangesParentAndThenTheNewParentMoves",
                                    {30, 0, 0},
                                    [](Nest& n) {
                                        GameObject& other = GameObject::Create("Other");
                                        // Other is at the origin, so the new parent alone moves
                                        // nothing. The two steps let the world take in the new
                                        // chain; the later move is then seen only if the zone now
                                        // follows Other instead of Middle.
                                        n.zone.transform().SetParent(&other.transform());
                                        n.step(2);
                                        other.transform().SetLocalPosition({20, 0, 0});
                                    }},
                      PlacementCase{"TheMiddleChangesParentAndThenTheNewParentTurns",
                                    {0, 0, 10},
                                    [](Nest& n) {
                                        GameObject& other = GameObject::Create("Other");
                                        // The same check one link higher: the new ancestor is
                                        // above Middle, and its later turn must still reach the
                                        // zone, taking it to (0, 0, 10).
                                        n.middle.transform().SetParent(&other.transform());
                                        n.step(2);
                                        other.transform().SetLocalRotation(
                                            glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
                                    }},
                      PlacementCase{"TheRootGetsAKinematicBodyThatMoves",
                                    {30, 0, 0},
                                    [](Nest& n) {
                                        // With a Rigidbody on the root, the zone's collider
                                        // belongs to that body instead of standing alone as
                                        // scenery. The steps let this change of host happen before
                                        // the root moves, so the move has to carry the zone along
                                        // with the body.
                                        n.root.AddComponent<Rigidbody>().isKinematic = true;
                                        n.step(2);
                                        n.root.transform().SetLocalPosition({20, 0, 0});
                                    }},
                      PlacementCase{"TheRootGetsABodyThatTurnsKinematicAndMoves",
                                    {30, 0, 0},
                                    [](Nest& n) {
                                        Rigidbody& body = n.root.AddComponent<Rigidbody>();
                                        n.step(2);
                                        // The zone is first hosted by a dynamic body and then by
                                        // the same body as a kinematic one. Each state gets two
                                        // steps, so the move to x = 30 is made after both changes
                                        // have been taken in.
                                        body.isKinematic = true;
                                        n.step(2);
                                        n.root.transform().SetLocalPosition({20, 0, 0});
                                    }},
                      PlacementCase{"TheZoneGrows",
                                    {20, 0, 0},
                                    [](Nest& n) {
                                        // A width of 22 about x = 10 reaches from -1 to 21, which
                                        // covers the car's 19.5 to 20.5. No Transform changes, so
                                        // the write to the size is the one sign of it.
                                        n.zone.GetComponent<BoxCollider>()->SetSize({22, 1, 2});
                                    }},
                      PlacementCase{"TheCentreMoves",
                                    {10, 0, 6},
                                    [](Nest& n) {
                                        // The box now spans z 5 to 7 around the car at z = 6,
                                        // while the zone's Transform still says (10, 0, 0).
                                        n.zone.GetComponent<BoxCollider>()->SetCenter({0, 0, 6});
                                    }}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST_F(ColliderPlacementTest, AColliderSwitchedOnAfterItsObjectMovedIsPlacedWhereItIsNow) {
    Nest nest = MakeNest();
    GameObject& car = Body("Car", {30, 0, 0});
    FixedStep(3);
    nest.zone.GetComponent<BoxCollider>()->SetEnabled(false);
    FixedStep(2);
    // Two steps pass over this move while the collider is off. Switching it on later brings no new
    // Transform change, so the fixture has to be placed from the chain as it stands then, at x =
    // 30, and not from where it was last seen.
    nest.root.transform().SetLocalPosition({20, 0, 0});
    FixedStep(2);
    ASSERT_TRUE(Events(nest.zone).events.empty());
    nest.zone.GetComponent<BoxCollider>()->SetEnabled(true);
    FixedStep(2);
    EXPECT_EQ(Events(nest.zone).events, Strings{"enter Car"});
    EXPECT_EQ(Events(car).events, Strings{"enter Zone"});
}

TEST_F(ColliderPlacementTest, AnAncestorMovedAwayAndBackLeavesAndEntersAgain) {
    Nest nest = MakeNest();
    Body("Car", {10, 0, 0});
    FixedStep(3);
    ASSERT_EQ(Events(nest.zone).events, Strings{"enter Car"});
    nest.root.transform().SetLocalPosition({100, 0, 0});
    FixedStep(2);
    // The root returns to the very pose it had at the first placement. The two steps in between
    // took the zone to x = 110, so the way back counts as a change of its own and gives a second
    // enter.
    nest.root.transform().SetLocalPosition({0, 0, 0});
    FixedStep(2);
    EXPECT_EQ(Events(nest.zone).events, (Strings{"enter Car", "exit Car", "enter Car"}));
}

TEST_F(ColliderPlacementTest, AValueWrittenByAnExitHandlerCountsInTheSameStep) {
    GameObject& first = Trigger("First", {0, 0, 0});
    GameObject& second = Trigger("Second", {10, 0, 0}, {2, 1, 2});
    GameObject& car = Body("Car", {0, 0, 0});
    FixedStep(2);
    ASSERT_EQ(Events(car).events, Strings{"enter First"});
    // At its first size Second spans x 9 to 11, out of the car's reach. A width of 22 makes it -1
    // to 21, so the car at the origin is inside as soon as the new size is used.
    Events(car).onExit = [&second](Collider&) { second.GetComponent<BoxCollider>()->SetSize({22, 1, 2}); };
    Object::Destroy(first); // leaves at the start of the next step, and the exit handler runs there
    // One step has to cover it all: First leaves, the handler resizes Second, and the new overlap
    // is reported. Colliders must therefore be brought up to date after the exit handlers have
    // run, or the enter would come a step late.
    FixedStep(1);
    EXPECT_EQ(Events(car).events, (Strings{"enter First", "exit First", "enter Second"}));
}

// Turning kinematic moves the body's trigger onto a carrier, which meets static scenery, without
// anything on its chain moving.
TEST_F(ColliderPlacementTest, ATriggerOfABodyTurnedKinematicMeetsSceneryThatAppearsOverIt) {
    GameObject& probe = Trigger("Probe", {0, 0, 0}, {1, 1, 1});
    probe.AddComponent<Rigidbody>();
    // These steps give the trigger a place on a dynamic body first, so that the switch below is a
    // real change of type and not part of the first setup.
    FixedStep(2);
    BodyOf(probe).isKinematic = true;
    FixedStep(2);
    Wall("Rock", {0, 0, 0}, {2, 1, 2});
    FixedStep(2);
    EXPECT_EQ(Events(probe).events, Strings{"enter Rock"});
}

// A collider's own values are written through setters, which queue it for the next step.
struct OwnValueCase {
    std::string name;
    bool kinematicCar;
    // The car spans z 4.5 to 5.5, and what make returns must not report it before write runs; the
    // test asserts this. The returned reference has to be the collider that write expects, because
    // some writes cast it down.
    std::function<Collider&(GameObject& zone)> make; // a collider at the origin the car is not in
    std::function<void(Collider&)> write;
};

void PrintTo(const OwnValueCase& c, std::ostream* out) {
    *out << c.name;
}

class OwnValueTest : public PhysicsTestScene, public ::testing::WithParamInterface<OwnValueCase> {};

TEST_P(OwnValueTest, AValueWrittenThroughItsSetterReachesTheFixture) {
    GameObject& zone = GameObject::Create("Zone");
    zone.AddComponent<TriggerRecorder>();
    Collider& collider = GetParam().make(zone);
    GameObject& car = Body("Car", {0, 0, 5});
    // Set before the first step, so the car is of the wanted type from the start.
    BodyOf(car).isKinematic = GetParam().kinematicCar;
    FixedStep(3);
    ASSERT_TRUE(Events(zone).events.empty());
    GetParam().write(collider);
    FixedStep(2);
    EXPECT_EQ(Events(zone).events, Strings{"enter Car"});
}

INSTANTIATE_TEST_SUITE_P(
    Fields, OwnValueTest,
    ::testing::Values(OwnValueCase{"SphereRadius", false,
                                   [](GameObject& zone) -> Collider& {
                                       // The lambda names its return type because a deduced one
                                       // would drop the reference and give a SphereCollider by
                                       // value, while write needs the collider that sits on the
                                       // zone.
                                       auto& sphere = zone.AddComponent<SphereCollider>();
                                       sphere.SetIsTrigger(true);
                                       return sphere;
                                   },
                                   [](Collider& c) { static_cast<SphereCollider&>(c).SetRadius(6.0f); }},
                      OwnValueCase{"SphereCentre", false,
                                   [](GameObject& zone) -> Collider& {
                                       auto& sphere = zone.AddComponent<SphereCollider>();
                                       sphere.SetIsTrigger(true);
                                       return sphere;
                                   },
                                   [](Collider& c) {
                                       c.SetCenter({0, 0, 5});
                                   }},
                      OwnValueCase{"BoxSize", false,
                                   [](GameObject& zone) -> Collider& {
                                       auto& box = zone.AddComponent<BoxCollider>();
                                       box.SetIsTrigger(true);
                                       return box;
                                   },
                                   [](Collider& c) {
                                       // The cast relies on make in the same case having added a
                                       // BoxCollider. A depth of 12 reaches z = 6, past the car's
                                       // far side at 5.5.
                                       static_cast<BoxCollider&>(c).SetSize({2, 1, 12});
                                   }},
                      // A kinematic car inside solid scenery touches nothing until it is a trigger.
                      OwnValueCase{"IsTrigger", true,
                                   [](GameObject& zone) -> Collider& {
                                       auto& box = zone.AddComponent<BoxCollider>();
                                       // The box holds the car from the start, with its sides at 6
                                       // and the car ending at 5.5, so turning it into a trigger
                                       // is the one thing that can bring the enter event.
                                       box.SetSize({12, 1, 12});
                                       return box;
                                   },
                                   [](Collider& c) { c.SetIsTrigger(true); }}),
    [](const ::testing::TestParamInfo<OwnValueCase>& info) { return info.param.name; });

class BodyPartPlacementTest : public PhysicsTestScene {};

TEST_F(BodyPartPlacementTest, MovingAPartOfABodyMovesItsShapeOnTheBody) {
    GameObject& zone = Trigger("Zone", {0, 0, 10}, {2, 1, 2});
    GameObject& car = GameObject::Create("Car");
    car.AddComponent<Rigidbody>();
    GameObject& nose = GameObject::Create("Nose");
    nose.transform().SetParent(&car.transform());
    // The body's object has no collider of its own, so the nose is the body's whole shape and
    // whatever the zone hears comes from it.
    nose.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    FixedStep(3);
    ASSERT_TRUE(Events(zone).events.empty());
    // The car stays at the origin while the nose moves along it into the zone, which spans z 9 to
    // 11. The shape has to be moved relative to the body, since the body's own pose does not
    // change.
    nose.transform().SetLocalPosition({0, 0, 10});
    FixedStep(2);
    EXPECT_EQ(Events(zone).events, Strings{"enter Nose"});
    nose.GetComponent<BoxCollider>()->SetCenter({0, 0, -10}); // back onto the body's origin
    FixedStep(2);
    EXPECT_EQ(Events(zone).events, (Strings{"enter Nose", "exit Nose"}));
}

} // namespace
