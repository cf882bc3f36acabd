/*
 * Checks the dust a sliding car raises, both as a puff count and as paler pixels on a small
 * rendered picture. Most tests place a car under a fixed overhead camera, step the engine for some
 * frames and then read the engine's own DustTrail service. The picture test first stores the bare
 * sand, so that dust shows as a difference from it. The pool test instead drives a small trail of
 * its own by hand. Everything is compiled only when the frontend is built.
 */
#ifdef SANDLINE_HAS_FRONTEND

#include "frontend/render/DustTrail.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "tests/frontend/render/SlidingCarTest.h"

#include <vector>

namespace {

// With the camera's 12 m of height, 90 rows give 7.5 pixels a metre.
constexpr int kWidth = 160;
constexpr int kHeight = 90;

class DustTrailTest : public SlidingCarTest {
protected:
    // A camera looking straight down at the origin, 12 m tall on the picture, and a car there
    // with the handbrake on.
    CarController& Car(glm::vec3 velocity) {
        GameObject& eye = GameObject::Create("Camera");
        eye.transform().SetLocalPosition({0, 20, 0});
        eye.AddComponent<Camera>().orthographicSize = 6;
        return SlidingCarTest::Car(velocity, true);
    }
    // Fixes the picture size to the one Pixels() walks, so its loops stay within the picture.
    void DrawnFrames(int count) { SlidingCarTest::DrawnFrames(count, kWidth, kHeight); }
    std::vector<glm::vec4> Pixels() const {
        std::vector<glm::vec4> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                pixels.push_back(picture_.PixelColor(x, y));
            }
        }
        return pixels;
    }
    // Pixels of the picture now that are clearly paler than in `before`: dust over the sand (tyre
    // marks only darken it, and the test car has no body to draw).
    int PalerThan(const std::vector<glm::vec4>& before) const {
        // Both lists must come from Pixels(), row by row, with the camera unmoved; only then does
        // index i mean the same spot of ground in each.
        const std::vector<glm::vec4> now = Pixels();
        int paler = 0;
        for (std::size_t i = 0; i < now.size(); ++i) {
            // The three channels are summed, so the 0.06 threshold is reached by a rise of about
            // 0.02 in each; smaller differences are ignored.
            const float lift = (now[i].x + now[i].y + now[i].z) - (before[i].x + before[i].y + before[i].z);
            paler += lift > 0.06f ? 1 : 0;
        }
        return paler;
    }
    DustTrail& dust() { return engine().GetService<DustTrail>(); }
};

TEST_F(DustTrailTest, ADriftingCarRaisesDustAndAStraightOneNone) {
    for (const Move& c : kMoves) {
        Fresh();
        Car(c.velocity);
        Draw(kWidth, kHeight);
        // Taken before any frame is stepped, so the picture has no dust yet to raise the baseline.
        const std::vector<glm::vec4> sand = Pixels();
        DrawnFrames(12);
        EXPECT_EQ(dust().count() > 0, c.slides) << c.what;
        if (c.slides) {
            EXPECT_EQ(dust().count() % 2, 0u) << "puffs come in pairs, one per rear wheel";
            EXPECT_GT(PalerThan(sand), 100) << c.what << ": a pale cloud shows on the picture";
        } else {
            EXPECT_EQ(PalerThan(sand), 0) << c.what;
        }
    }
}

TEST_F(DustTrailTest, FramesThatAreNotDrawnRaiseTheDustAScreenshotShows) {
    Car({12, 0, 12});
    Frames(12);
    EXPECT_GT(dust().count(), 0u);
}

// Once the slide ends, the cloud grows, fades and is gone after a puff's lifetime.
TEST_F(DustTrailTest, TheCloudFadesAwayOnceTheCarStopsSliding) {
    CarController& car = Car({12, 0, 12});
    Frames(12);
    ASSERT_GT(dust().count(), 0u);
    // A copy, so the frames stepped next cannot change the age compared against.
    const DustTrail::Puff first = dust().puff(0);
    Frames(3);
    EXPECT_GT(dust().puff(0).age, first.age) << "puffs age frame by frame";
    car.SetEnabled(false);
    car.rigidbody()->velocity = glm::vec3(0.0f);
    Draw(kWidth, kHeight);
    const std::size_t left = dust().count();
    // The cast drops any fraction of a frame and the 2 makes up for it: a lifetime of 1.51 s would
    // give 90.6, cut to 90, then 92 frames.
    Frames(static_cast<int>(DustTrail::kLifetime * 60.0f) + 2);
    EXPECT_EQ(dust().count(), 0u) << left << " puffs were still in the air when the slide ended";
}

TEST_F(DustTrailTest, APausedGameHoldsTheCloudStill) {
    Car({12, 0, 12});
    Frames(6);
    ASSERT_GT(dust().count(), 0u);
    const std::size_t puffs = dust().count();
    const DustTrail::Puff held = dust().puff(0);
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(dust().count(), puffs) << "no new puffs while paused";
    // Exact equality is meant: a paused frame must add nothing at all, not merely very little.
    EXPECT_EQ(dust().puff(0).age, held.age);
    EXPECT_EQ(dust().puff(0).position, held.position);
}

TEST_F(DustTrailTest, AFullPoolKeepsTheNewestPuffs) {
    DustTrail small(engine(), 8);
    CarController& car = Car({14, 0, 10});
    for (int i = 0; i < 30; ++i) {
        engine().Step();
        // Ageing comes before tracking, so puffs raised in this step are first aged in the next
        // one.
        small.Age(1.0f / 60.0f);
        small.Track(car, 1.0f / 60.0f);
    }
    EXPECT_EQ(small.count(), 8u);
    EXPECT_EQ(small.capacity(), 8u);
    for (std::size_t i = 1; i < small.count(); ++i) {
        // Equal ages are allowed, because the two puffs of a pair start together.
        EXPECT_GE(small.puff(i - 1).age, small.puff(i).age) << "oldest first, puff " << i;
    }
}

} // namespace

#endif
