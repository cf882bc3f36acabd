// Scenery is placed from the local transforms of its object and every ancestor; a step that finds
// them unchanged reuses the last placement, so each kind of change must still move the fixture.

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
                                        n.root.transform().localPosition = {20, 0, 0};
                                    }},
                      PlacementCase{"TheMiddleTurns",
                                    {0, 0, 10},
                                    [](Nest& n) {
                                        n.middle.transform().localRotation =
                                            glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
                                    }},
                      PlacementCase{"TheRootScales",
                                    {20, 0, 0},
                                    [](Nest& n) {
                                        n.root.transform().localScale = {2, 1, 2};
                                    }},
                      PlacementCase{"TheZoneChangesParent",
                                    {-30, 0, 0},
                                    [](Nest& n) {
                                        GameObject& other = GameObject::Create("Other");
                                        other.transform().localPosition = {-40, 0, 0};
                                        n.zone.transform().SetParent(&other.transform(), false);
                                    }},
                      PlacementCase{"TheCentreMoves",
                                    {10, 0, 6},
                                    [](Nest& n) {
                                        n.zone.GetComponent<BoxCollider>()->center = {0, 0, 6};
                                    }}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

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
    nose.transform().localPosition = {0, 0, 10};
    FixedStep(2);
    EXPECT_EQ(Events(zone).events, Strings{"enter Nose"});
    nose.GetComponent<BoxCollider>()->center = {0, 0, -10}; // back onto the body's origin
    FixedStep(2);
    EXPECT_EQ(Events(zone).events, (Strings{"enter Nose", "exit Nose"}));
}

} // namespace
