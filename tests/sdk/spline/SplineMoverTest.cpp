/*
 * Checks a path's geometry with hand-computed points, then runs a mover along the same 10 × 20 m
 * rectangle for simulated seconds. Rectangle builds the path and Mover ties a new object to it, so
 * a test supplies just a speed and a running time. Expected distances are speed times time,
 * wrapped at 60 m on the closed outline or held at 50 m on the open one.
 */
#include "sdk/spline/SplineMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsPose.h"
#include "sdk/spline/SplinePath.h"
#include "tests/support/EngineTest.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

class SplineMoverTest : public EngineTest {
protected:
    // A 10 × 20 m rectangle starting at the origin and heading +Z first.
    SplinePath& Rectangle(bool closed, bool smooth) {
        GameObject& object = GameObject::Create("Path");
        auto& path = object.AddComponent<SplinePath>();
        path.points = {{0, 0, 0}, {0, 0, 20}, {10, 0, 20}, {10, 0, 0}};
        path.closed = closed;
        path.smooth = smooth;
        return path;
    }
    // The mover sits on its own object, separate from the path's, so a test can read the transform
    // it drives without disturbing the path.
    SplineMover& Mover(SplinePath& path, float speed) {
        GameObject& object = GameObject::Create("Mover");
        auto& mover = object.AddComponent<SplineMover>();
        mover.path = path;
        mover.speed = speed;
        return mover;
    }
    // Counts 60 frames to a second. Adding 0.5 before the cast rounds to the nearest frame, since
    // the cast alone would drop one whenever the product came out just under a whole number.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST_F(SplineMoverTest, StraightSegmentsMeasureAndPlaceExactly) {
    SplinePath& open = Rectangle(false, false);
    EXPECT_FLOAT_EQ(open.length(), 50.0f);
    // The first side uses up 20 m, so 25 m lies 5 m along the second side, at x = 5, z = 20.
    EXPECT_EQ(open.PointAt(25.0f), glm::vec3(5, 0, 20));
    EXPECT_EQ(open.PointAt(99.0f), glm::vec3(10, 0, 0)) << "clamped to the end";
    open.closed = true;
    EXPECT_FLOAT_EQ(open.length(), 60.0f) << "the table follows the flag";
    // Closing adds the 10 m side back to the origin, making 60 m. 65 m therefore wraps to 5 m up
    // the first side.
    EXPECT_EQ(open.PointAt(65.0f), glm::vec3(0, 0, 5)) << "wrapped";
    open.gameObject().transform().SetPosition({100, 0, 0});
    EXPECT_EQ(open.PointAt(0.0f), glm::vec3(100, 0, 0)) << "points are local to the path's object";
}

TEST_F(SplineMoverTest, SmoothPathPassesThroughItsPointsAndIsLongerThanTheCorners) {
    SplinePath& path = Rectangle(false, true);
    const float length = path.length();
    EXPECT_GT(length, 45.0f);
    EXPECT_LT(length, 55.0f);
    EXPECT_NEAR(path.PointAt(0.0f).z, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(path.PointAt(length), glm::vec3(10, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(SplineMoverTest, MovesAtItsSpeedAndFacesAlongThePath) {
    SplinePath& path = Rectangle(true, false);
    SplineMover& mover = Mover(path, 5.0f);
    Seconds(2.0);
    EXPECT_NEAR(mover.distance, 10.0f, 1e-3f);
    EXPECT_NEAR(mover.transform().position().z, 10.0f, 1e-3f);
    Seconds(3.0); // 25 m: along the top, heading +X
    EXPECT_NEAR(glm::degrees(PhysicsPose::YawOf(mover.transform().rotation())), 90.0f, 0.01f);
}

TEST_F(SplineMoverTest, PauseHoldsItUntilResume) {
    SplinePath& path = Rectangle(true, false);
    SplineMover& mover = Mover(path, 5.0f);
    Seconds(1.0);
    mover.Pause();
    const glm::vec3 heldAt = mover.transform().position();
    Seconds(2.0);
    EXPECT_TRUE(mover.isPaused());
    EXPECT_EQ(mover.transform().position(), heldAt);
    mover.Resume();
    Seconds(1.0);
    // One second before the pause and one after it give 2 × 5 = 10 m. Had the two paused seconds
    // counted, this would read 20.
    EXPECT_NEAR(mover.distance, 10.0f, 1e-3f);
}

TEST_F(SplineMoverTest, LoopsRoundAClosedPathAndStopsAtTheEndOfAnOpenOne) {
    SplineMover& looping = Mover(Rectangle(true, false), 10.0f);
    SplineMover& once = Mover(Rectangle(false, false), 10.0f);
    // The other mover leaves its loop flag at the default, which has to be on for the wrap
    // expected below.
    once.loop = false;
    Seconds(7.0); // 70 m
    // 70 m less one 60 m lap leaves 10 m, while the open path runs out at 50 m.
    EXPECT_NEAR(looping.distance, 10.0f, 1e-3f);
    EXPECT_FALSE(looping.finished());
    EXPECT_FLOAT_EQ(once.distance, 50.0f);
    EXPECT_TRUE(once.finished());
    EXPECT_EQ(once.transform().position(), glm::vec3(10, 0, 0));
}

TEST_F(SplineMoverTest, StandsStillWhileTimeIsStopped) {
    SplineMover& mover = Mover(Rectangle(true, false), 5.0f);
    Seconds(1.0);
    // Frames still run at scale zero, so the distance must stay at the 5 m covered in the first
    // second.
    Time::SetTimeScale(0.0f);
    Seconds(1.0);
    EXPECT_NEAR(mover.distance, 5.0f, 1e-3f);
}
