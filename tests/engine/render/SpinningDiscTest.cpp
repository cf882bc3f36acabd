#include "engine/render/SpinningDisc.h"

#include "engine/core/GameObject.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct SpinCase {
    const char* name;
    double turns; // into the spin
    float share;  // of the full width
};

void PrintTo(const SpinCase& c, std::ostream* out) {
    *out << c.name;
}

class SpinningDiscShareTest : public ::testing::TestWithParam<SpinCase> {};

TEST_P(SpinningDiscShareTest, WidthFollowsTheTurn) {
    const SpinCase& c = GetParam();
    // Two turns a second: the time is half the turns.
    EXPECT_NEAR(SpinningDisc::WidthShare(2.0f, 0.1f, c.turns / 2.0), c.share, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Period, SpinningDiscShareTest,
                         ::testing::Values(SpinCase{"FaceOn", 0.0, 1.0f},
                                           SpinCase{"EighthTurn", 0.125, 0.70711f},
                                           SpinCase{"EdgeOnKeepsItsRim", 0.25, 0.1f},
                                           SpinCase{"HalfTurnFaceOnAgain", 0.5, 1.0f},
                                           SpinCase{"ThreeEighths", 0.375, 0.70711f},
                                           SpinCase{"AfterManyTurns", 10000.125, 0.70711f}),
                         [](const auto& info) { return std::string(info.param.name); });

class SpinningDiscTest : public EngineTest {};

// A coin turning once a second, watched for a second: only its width changes, down to its rim
// twice and back to full, and never beyond its own size.
TEST_F(SpinningDiscTest, ACoinsWidthSwingsOverAPeriodWhileItsLengthStays) {
    GameObject& coin = GameObject::Create("Coin");
    auto& shape = coin.AddComponent<ShapeRenderer>();
    shape.size = {1.6f, 1.6f};
    auto& spin = coin.AddComponent<SpinningDisc>();
    spin.turnsPerSecond = 1.0f;
    spin.edgeOn = 0.1f;
    float narrowest = 1.6f;
    float widest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        narrowest = std::min(narrowest, shape.size.x);
        widest = std::max(widest, shape.size.x);
        ASSERT_FLOAT_EQ(shape.size.y, 1.6f);
    }
    EXPECT_NEAR(narrowest, 0.16f, 0.02f);
    EXPECT_GT(widest, 1.55f);
    EXPECT_LE(widest, 1.6f);
}

} // namespace
