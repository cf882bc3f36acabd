/*
 * Sends cars sliding over the ground and checks the segments the tyre marks have stored
 * afterwards. Segments come in pairs, one per rear wheel, so the same wheel's earlier segment sits
 * two places back. The first frame of a slide only starts the trail, and each later step adds a
 * pair, which is where the exact counts come from. The last test feeds a small separate instance
 * by hand instead of reading the engine's service.
 */
#ifdef SANDLINE_HAS_FRONTEND

#include "frontend/render/TyreMarks.h"

#include "engine/render/ShapeRenderer.h"
#include "frontend/render/FrameRenderer.h"
#include "tests/frontend/render/SlidingCarTest.h"

#include <string>

namespace {

class TyreMarksTest : public SlidingCarTest {
protected:
    // Hides the base version so that a test can leave the handbrake off without saying so.
    CarController& Car(glm::vec3 velocity, bool handbrake = false) {
        return SlidingCarTest::Car(velocity, handbrake);
    }
    void DrawnFrames(int count) { SlidingCarTest::DrawnFrames(count, 64, 36); }
    // Looked up on every call, because Fresh restarts the engine and a kept reference would belong
    // to the old one.
    TyreMarks& marks() { return engine().GetService<TyreMarks>(); }
};

TEST_F(TyreMarksTest, OnlyASlidingFastCarLeavesMarks) {
    for (const Move& c : kMoves) {
        Fresh();
        Car(c.velocity);
        DrawnFrames(4);
        EXPECT_EQ(marks().count() > 0, c.slides) << c.what;
        if (c.slides) {
            EXPECT_EQ(marks().count() % 2, 0u) << "one segment per rear wheel";
        }
    }
}

TEST_F(TyreMarksTest, FramesThatAreNotDrawnStillLayTheTrailAScreenshotShows) {
    Car({12, 0, 12}, true);
    Frames(10); // headless frames: the first starts the trail, each later one adds a pair
    ASSERT_EQ(marks().count(), 18u);
    DrawnFrames(2);
    ASSERT_EQ(marks().count(), 22u);
    // Starts at 2 because the first pair has no earlier one to join.
    for (std::size_t i = 2; i < marks().count(); ++i) {
        EXPECT_EQ(marks().segment(i).from, marks().segment(i - 2).to) << "one unbroken trail, mark " << i;
    }
}

TEST_F(TyreMarksTest, DrawingAFrameTwiceLaysItsMarksOnce) {
    Car({12, 0, 12}, true);
    DrawnFrames(2);
    const std::size_t once = marks().count();
    SoftwarePicture other;
    std::string error;
    ASSERT_TRUE(other.Create(64, 36, error)) << error;
    FrameRenderer again(other.renderer());
    // The engine is not stepped between the two renders, so the car has not moved and the second
    // picture must add nothing.
    again.Render(engine());
    EXPECT_EQ(marks().count(), once);
}

TEST_F(TyreMarksTest, ADisabledCarLeavesNoMarks) {
    Car({12, 0, 12}, true);
    CarController& parked = Car({-12, 0, 12}, true);
    parked.transform().SetPosition({30, 0, 0});
    parked.SetEnabled(false);
    // Creating the second car steps the engine while the first is already sliding, which starts
    // the first car's trail. Each of the three frames below therefore adds a full pair, 3 x 2 = 6.
    // Counting from here leaves out whatever that extra step laid.
    const std::size_t before = marks().count();
    DrawnFrames(3);
    EXPECT_EQ(marks().count() - before, 6u) << "only the enabled car's two wheels, each frame";
}

// The marks keep the body shape they found and remember that a car had none: a shape added
// later, or the kept one destroyed, must move the wheels on the next frame.
TEST_F(TyreMarksTest, TheWheelsFollowABodyShapeAddedOrDestroyedLater) {
    CarController& car = Car({12, 0, 12}, true);
    // The newest pair is stored left wheel first, so count - 2 is the left one. A pair must exist
    // before this is called, or the unsigned subtraction wraps round.
    const auto lastLeftMark = [&] { return marks().segment(marks().count() - 2).to; };
    Frames(3);
    EXPECT_EQ(lastLeftMark(), TyreMarks::RearWheelsOf(car).left) << "a typical car's body";

    ShapeRenderer& shape = car.gameObject().AddComponent<ShapeRenderer>();
    shape.size = {3.0f, 6.0f};
    Frames(1);
    EXPECT_EQ(lastLeftMark(), TyreMarks::RearWheelsOf(car, &shape).left) << "the added shape";

    shape.size = {2.4f, 5.0f};
    Frames(1);
    EXPECT_EQ(lastLeftMark(), TyreMarks::RearWheelsOf(car, &shape).left) << "the kept shape's new size";

    // The reference must not be used after this, so the expected wheels are worked out with
    // nullptr.
    Object::Destroy(shape);
    Frames(1);
    EXPECT_EQ(lastLeftMark(), TyreMarks::RearWheelsOf(car, nullptr).left) << "a typical car's body again";
}

TEST_F(TyreMarksTest, TheRingBufferKeepsTheNewestMarks) {
    TyreMarks small(engine(), 8);
    CarController& car = Car({14, 0, 10});
    for (int i = 0; i < 10; ++i) {
        engine().Step();
        small.Track(car);
    }
    // Ten tracked steps lay up to nine pairs, or 18 segments, so the eight slots have wrapped and
    // hold the last four pairs.
    EXPECT_EQ(small.count(), 8u);
    EXPECT_EQ(small.capacity(), 8u);
    // Oldest first: each mark starts where the same wheel's earlier mark ended.
    EXPECT_EQ(small.segment(2).from, small.segment(0).to);
}

} // namespace

#endif
