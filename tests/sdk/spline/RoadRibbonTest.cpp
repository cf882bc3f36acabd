/*
 * Checks the cross-sections RoadRibbon derives from a SplinePath on the same object: a centre, a
 * normal across the road and a width to either side. Sections are two-dimensional, with the path's
 * z as their y. The tests cover the plain width, the seam of a closed loop, bends too tight for
 * the road, and the cache that rebuilds sections when the path or the transform changes.
 */
#include "sdk/spline/RoadRibbon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "sdk/spline/SplinePath.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

class RoadRibbonTest : public EngineTest {
protected:
    RoadRibbon& Ribbon(std::vector<glm::vec3> points, bool closed, bool smooth, float width) {
        GameObject& object = GameObject::Create("Road");
        auto& path = object.AddComponent<SplinePath>();
        path.points = std::move(points);
        path.closed = closed;
        path.smooth = smooth;
        auto& ribbon = object.AddComponent<RoadRibbon>();
        ribbon.width = width;
        ribbon.spacing = 0.5f;
        return ribbon;
    }
};

// The first point is not repeated at the end; the path's closed flag joins the last one back to
// it. With 8 points they lie 45 degrees apart, starting at (radius, 0, 0).
std::vector<glm::vec3> Circle(float radius, int points) {
    std::vector<glm::vec3> out;
    for (int i = 0; i < points; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        out.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
    }
    return out;
}

// The normal points to the left edge, so the right one is found against it. The two widths are
// separate because they can differ in a bend.
glm::vec2 Edge(const RoadRibbon::Section& s, bool left) {
    return left ? s.centre + s.normal * s.left : s.centre - s.normal * s.right;
}

TEST_F(RoadRibbonTest, AStraightPathGivesABandOfTheWidthAcrossIt) {
    RoadRibbon& ribbon = Ribbon({{0, 0, 0}, {0, 0, 30}}, false, true, 8.0f);
    const auto& sections = ribbon.sections();
    // 30 units at a spacing of 0.5 make 60 steps, so at least 60 sections are due.
    ASSERT_GE(sections.size(), 60u);
    EXPECT_NEAR(sections.front().centre.y, 0.0f, 1e-4f);
    EXPECT_NEAR(sections.back().centre.y, 30.0f, 1e-4f) << "an open ribbon reaches the path's end";
    for (const RoadRibbon::Section& s : sections) {
        EXPECT_NEAR(s.left, 4.0f, 1e-5f);
        EXPECT_NEAR(s.right, 4.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(Edge(s, true), Edge(s, false)), 8.0f, 1e-4f);
        EXPECT_NEAR(std::abs(s.normal.x), 1.0f, 1e-5f) << "across the road, not along it";
        EXPECT_NEAR(s.centre.x, 0.0f, 1e-4f);
    }
}

TEST_F(RoadRibbonTest, AClosedLoopHasNoGapAtTheSeam) {
    RoadRibbon& ribbon = Ribbon(Circle(40.0f, 12), true, true, 10.0f);
    const auto& sections = ribbon.sections();
    ASSERT_GE(sections.size(), 3u);
    const float step = glm::distance(sections[0].centre, sections[1].centre);
    // The painter joins the last section to the first: that join is as long as any other and the
    // edges turn there as smoothly as elsewhere.
    EXPECT_NEAR(glm::distance(sections.back().centre, sections.front().centre), step, step * 0.05f);
    EXPECT_GT(glm::dot(sections.back().normal, sections.front().normal), 0.99f);
    EXPECT_NEAR(sections.back().left, sections.front().left, 1e-3f);
    EXPECT_NEAR(sections.back().right, sections.front().right, 1e-3f);
}

struct BendCase {
    std::string name;
    std::vector<glm::vec3> points;
    bool closed;
    bool smooth;
    float width;
};

void PrintTo(const BendCase& bend, std::ostream* out) {
    *out << bend.name;
}

class RoadRibbonBendTest : public RoadRibbonTest, public ::testing::WithParamInterface<BendCase> {};

// However tight the bend, each edge keeps running forwards along the road: consecutive edge points
// never step back against the direction of travel (a fold) and no edge point lies further from the
// centre line than half the width (a spike).
TEST_P(RoadRibbonBendTest, EdgesNeitherFoldNorSpike) {
    const BendCase& bend = GetParam();
    RoadRibbon& ribbon = Ribbon(bend.points, bend.closed, bend.smooth, bend.width);
    const auto& sections = ribbon.sections();
    ASSERT_GE(sections.size(), 3u);
    // A closed ribbon also joins its last section to the first, hence the modulo below; an open
    // one has one join fewer than sections.
    const std::size_t joins = bend.closed ? sections.size() : sections.size() - 1;
    // Starts above the allowed half width, so it ends as the smallest side found. If that is not
    // below half the width, the case had no bend tight enough to need narrowing, and the test
    // fails.
    float tightest = bend.width;
    for (std::size_t i = 0; i < joins; ++i) {
        const RoadRibbon::Section& a = sections[i];
        const RoadRibbon::Section& b = sections[(i + 1) % sections.size()];
        const glm::vec2 along = b.centre - a.centre;
        for (bool left : {true, false}) {
            // A negative dot product means that the edge moved backwards while the centre moved
            // on. The small tolerance admits an edge that stands still on the inside of a bend.
            EXPECT_GE(glm::dot(Edge(b, left) - Edge(a, left), along), -1e-4f)
                << "the " << (left ? "left" : "right") << " edge folds back after section " << i;
        }
        EXPECT_LE(a.left, bend.width * 0.5f + 1e-5f);
        EXPECT_LE(a.right, bend.width * 0.5f + 1e-5f);
        tightest = std::min({tightest, a.left, a.right});
    }
    EXPECT_LT(tightest, bend.width * 0.5f) << "the inner side was pulled in";
}

// The circles have radii 3 and 5.5 against half widths of 5 and 6, so an inner edge at full width
// would pass beyond the centre of the bend. The square corner is not smoothed, so the direction
// jumps there.
INSTANTIATE_TEST_SUITE_P(
    Bends, RoadRibbonBendTest,
    ::testing::Values(
        BendCase{"HairpinTighterThanTheRoad", Circle(3.0f, 8), true, true, 10.0f},
        BendCase{"BendAsTightAsHalfTheRoad", Circle(5.5f, 10), true, true, 12.0f},
        BendCase{"SquareCornerOfStraightSegments", {{0, 0, 0}, {0, 0, 20}, {20, 0, 20}}, false, false, 8.0f},
        BendCase{
            "SmoothZigZag", {{0, 0, 0}, {0, 0, 10}, {4, 0, 12}, {0, 0, 14}, {0, 0, 24}}, false, true, 9.0f}),
    [](const auto& info) { return info.param.name; });

// Builds follow changes, not calls: 1 for the first two calls, 2 after the move, 3 after the added
// point, and the last call reuses the third.
TEST_F(RoadRibbonTest, SectionsAreRebuiltOnlyWhenThePathOrItsPlaceChanges) {
    RoadRibbon& ribbon = Ribbon({{0, 0, 0}, {0, 0, 30}}, false, true, 8.0f);
    ribbon.sections();
    ribbon.sections();
    EXPECT_EQ(ribbon.builds(), 1);
    ribbon.transform().SetPosition({5, 0, 0});
    EXPECT_NEAR(ribbon.sections().front().centre.x, 5.0f, 1e-4f);
    ribbon.GetComponent<SplinePath>()->points.push_back({0, 0, 40});
    EXPECT_NEAR(ribbon.sections().back().centre.y, 40.0f, 1e-3f);
    ribbon.sections();
    EXPECT_EQ(ribbon.builds(), 3);
}

// Three ways to have no length: a single point, two equal points, and no SplinePath at all. The
// result is an empty list.
TEST_F(RoadRibbonTest, WithoutAPathOfSomeLengthThereIsNothingToDraw) {
    EXPECT_TRUE(Ribbon({{1, 0, 1}}, false, true, 8.0f).sections().empty());
    EXPECT_TRUE(Ribbon({{1, 0, 1}, {1, 0, 1}}, true, true, 8.0f).sections().empty());
    GameObject& bare = GameObject::Create("Bare");
    EXPECT_TRUE(bare.AddComponent<RoadRibbon>().sections().empty());
}

} // namespace
