// Scenery is placed from the local transforms of its object and every ancestor; a step that finds
// none of their change stamps moved, and the collider's own values the same, skips it, so each
// kind of change must still move the fixture.

#include "tests/engine/physics/PhysicsTestScene.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

struct Nest {
    GameObject& root;
    GameObject& middle;
    GameObject& zone;
};

struct PlacementCase {
    std::string name;
    glm::vec3 car; // where the car waits for the zone to come to it
    std::function<void(Nest&)> change;
};

class ColliderPlacementTest : public PhysicsTestScene, public ::testing::WithParamInterface<PlacementCase> {
protected:
    // A 2×2 trigger at (10, 0, 0), under two objects at the origin.
    Nest MakeNest() {
        GameObject& root = GameObject::Create("Root");
        GameObject& middle = GameObject::Create("Middle");
        middle.transform().SetParent(&root.transform());
        GameObject& zone = Trigger("Zone", {10, 0, 0}, {2, 1, 2});
        zone.transform().SetParent(&middle.transform());
        return Nest{root, middle, zone};
    }
};

TEST_P(ColliderPlacementTest, AChangeAnywhereUpTheChainMovesTheFixture) {
    Nest nest = MakeNest();
    GameObject& car = Body("Car", GetParam().car);
    FixedStep(3);
    ASSERT_TRUE(Events(nest.zone).events.empty());
    GetParam().change(nest);
    FixedStep(2);
    EXPECT_EQ(Events(nest.zone).events, Strings{"enter Car"});
    EXPECT_EQ(Events(car).events, Strings{"enter Zone"});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ColliderPlacementTest,
    ::testing::Values(PlacementCase{"TheRootMoves",
                                    {30, 0, 0},
                                    [](Nest& n) {
                                        n.root.transform().SetLocalPosition({20, 0, 0});
                                    }},
                      PlacementCase{"TheMiddleTurns",
                                    {0, 0, 10},
                                    [](Nest& n) {
                                        n.middle.transform().SetLocalRotation(
                                            glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
                                    }},
                      PlacementCase{"TheRootScales",
                                    {20, 0, 0},
                                    [](Nest& n) {
                                        n.root.transform().SetLocalScale({2, 1, 2});
                                    }},
                      PlacementCase{"TheZoneChangesParent",
                                    {-30, 0, 0},
                                    [](Nest& n) {
                                        GameObject& other = GameObject::Create("Other");
                                        other.transform().SetLocalPosition({-40, 0, 0});
                                        n.zone.transform().SetParent(&other.transform(), false);
                                    }},
                      PlacementCase{"TheMiddleChangesParent",
                                    {-30, 0, 0},
                                    [](Nest& n) {
                                        GameObject& other = GameObject::Create("Other");
                                        other.transform().SetLocalPosition({-40, 0, 0});
                                        n.middle.transform().SetParent(&other.transform(), false);
                                    }},
                      PlacementCase{"TheRootMovesInTheWorld",
                                    {30, 0, 0},
                                    [](Nest& n) {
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
                                        n.root.SetActive(false);
                                        n.root.transform().SetLocalPosition({20, 0, 0});
                                        n.root.SetActive(true);
                                    }},
                      PlacementCase{"TheZoneGrows",
                                    {20, 0, 0},
                                    [](Nest& n) {
                                        n.zone.GetComponent<BoxCollider>()->size = {22, 1, 2};
                                    }},
                      PlacementCase{"TheCentreMoves",
                                    {10, 0, 6},
                                    [](Nest& n) {
                                        n.zone.GetComponent<BoxCollider>()->center = {0, 0, 6};
                                    }}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST_F(ColliderPlacementTest, AColliderSwitchedOnAfterItsObjectMovedIsPlacedWhereItIsNow) {
    Nest nest = MakeNest();
    GameObject& car = Body("Car", {30, 0, 0});
    FixedStep(3);
    nest.zone.GetComponent<BoxCollider>()->SetEnabled(false);
    FixedStep(2);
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
    nest.root.transform().SetLocalPosition({0, 0, 0});
    FixedStep(2);
    EXPECT_EQ(Events(nest.zone).events, (Strings{"enter Car", "exit Car", "enter Car"}));
}

class BodyPartPlacementTest : public PhysicsTestScene {};

TEST_F(BodyPartPlacementTest, MovingAPartOfABodyMovesItsShapeOnTheBody) {
    GameObject& zone = Trigger("Zone", {0, 0, 10}, {2, 1, 2});
    GameObject& car = GameObject::Create("Car");
    car.AddComponent<Rigidbody>();
    GameObject& nose = GameObject::Create("Nose");
    nose.transform().SetParent(&car.transform());
    nose.AddComponent<BoxCollider>().size = {1, 1, 1};
    FixedStep(3);
    ASSERT_TRUE(Events(zone).events.empty());
    nose.transform().SetLocalPosition({0, 0, 10});
    FixedStep(2);
    EXPECT_EQ(Events(zone).events, Strings{"enter Nose"});
    nose.GetComponent<BoxCollider>()->center = {0, 0, -10}; // back onto the body's origin
    FixedStep(2);
    EXPECT_EQ(Events(zone).events, (Strings{"enter Nose", "exit Nose"}));
}

} // namespace
