/*
 * Checks that a route point read through RoutePoints matches its Transform's world position even
 * after something has changed since the last read. Each case builds a RouteScene, reads both
 * points once so that there is something kept, applies one change to a point, its ancestors or the
 * route itself, and reads again through the same RoutePoints. A separate test covers points that
 * are destroyed or out of range, where At() must return false.
 */
#include "sdk/vehicle/RoutePoints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A route of two points; the second hangs under a parent under a grandparent, so a change
// anywhere above it moves it without touching its own Transform.
struct RouteScene {
    Transform* grandparent = nullptr;
    Transform* parent = nullptr;
    Transform* first = nullptr;
    Transform* second = nullptr;
    Transform* elsewhere = nullptr;
    std::vector<Ref<Transform>> route;

    RouteScene() {
        grandparent = &GameObject::Create("Course").transform();
        parent = &GameObject::Create("Stretch").transform();
        parent->SetParent(grandparent);
        first = &GameObject::Create("First").transform();
        first->SetPosition({0, 0, 10});
        second = &GameObject::Create("Second").transform();
        second->SetParent(parent);
        // Set after parenting and relative to the parent, so the world position depends on both
        // transforms above.
        second->SetLocalPosition({5, 0, 20});
        elsewhere = &GameObject::Create("Elsewhere").transform();
        elsewhere->SetPosition({-30, 0, 7});
        route = {Ref<Transform>(first), Ref<Transform>(second)};
    }
};

struct ChangeCase {
    std::string name;
    std::function<void(RouteScene&)> change;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class RoutePointsTest : public EngineTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(RoutePointsTest, ReadsWhereEveryPointIsNowAfterTheChange) {
    RouteScene scene;
    RoutePoints points;
    glm::vec3 at;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(points.At(scene.route, i, at)); // kept from here on
    }
    GetParam().change(scene);
    // Runs over the size after the change, since one case makes the route three points long.
    for (int i = 0; i < static_cast<int>(scene.route.size()); ++i) {
        ASSERT_TRUE(points.At(scene.route, i, at)) << i;
        // The Transform itself gives the expected value, so the cases need no numbers of their
        // own.
        const glm::vec3 now = scene.route[static_cast<std::size_t>(i)]->position();
        EXPECT_EQ(at, now) << "point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RoutePointsTest,
    ::testing::Values(
        ChangeCase{"Nothing", [](RouteScene&) {}},
        ChangeCase{"PointMoved",
                   [](RouteScene& s) {
                       s.second->SetLocalPosition({8, 0, 21});
                   }},
        ChangeCase{"ParentMoved",
                   [](RouteScene& s) {
                       // Moves the second point from z = 20 to 60 without writing to it.
                       s.parent->SetLocalPosition({0, 0, 40});
                   }},
        ChangeCase{"GrandparentTurned",
                   [](RouteScene& s) {
                       // A quarter turn towards +X carries the second point from (5, 0, 20) to
                       // about (20, 0, -5).
                       s.grandparent->SetEulerAngles({0, 90, 0});
                   }},
        ChangeCase{"GrandparentScaled",
                   [](RouteScene& s) {
                       // Doubles the second point's offset, from (5, 0, 20) to (10, 0, 40).
                       s.grandparent->SetLocalScale({2, 2, 2});
                   }},
        ChangeCase{"PointReparented", [](RouteScene& s) { s.second->SetParent(s.elsewhere, false); }},
        ChangeCase{"EntryReplaced", [](RouteScene& s) { s.route[1] = Ref<Transform>(s.elsewhere); }},
        ChangeCase{
            "RouteReplacedByALongerOne",
            [](RouteScene& s) {
                // Indices 0 and 1 now name other transforms than those read before, and index 2
                // has not been read at all.
                s.route = {Ref<Transform>(s.elsewhere), Ref<Transform>(s.first), Ref<Transform>(s.second)};
            }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

class RoutePointsGoneTest : public EngineTest {};

TEST_F(RoutePointsGoneTest, AGoneOrMissingPointReadsAsNone) {
    RouteScene scene;
    RoutePoints points;
    glm::vec3 at;
    // Reads the point while it exists, so that a kept position is there to be wrongly returned
    // once it is destroyed.
    ASSERT_TRUE(points.At(scene.route, 1, at));
    Object::Destroy(scene.second->gameObject());
    Frames(1);
    EXPECT_FALSE(points.At(scene.route, 1, at)) << "destroyed";
    EXPECT_FALSE(points.At(scene.route, 2, at)) << "past the end";
    EXPECT_FALSE(points.At(scene.route, -1, at)) << "before the start";
    // Losing one point must not affect the others on the route.
    EXPECT_TRUE(points.At(scene.route, 0, at));
}

} // namespace
