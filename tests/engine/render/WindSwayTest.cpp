/*
 * Checks that palm crowns sway with the global wind, and that a sand spray counts its puffs and
 * measures its speed. The fixture sets the wind through shader globals and builds a palm whose
 * crown carries the sway and whose shadow follows it. The sway tests run frames and look at how
 * far the crown has left its rest position. The puff count comes from a static function, tested
 * without the engine fixture.
 */
#include "engine/render/WindSway.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SandSpray.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

class WindSwayTest : public EngineTest {
protected:
    void Wind(float speed, float frequency, float bend) {
        Shader::SetGlobalFloat(WindSway::kWindSpeed, speed);
        Shader::SetGlobalFloat(WindSway::kWorldFrequency, frequency);
        Shader::SetGlobalFloat(WindSway::kBendAmount, bend);
    }
    // A palm at `at` whose crown sits 5 m up, and the crown's shadow beside it.
    WindSway& Palm(glm::vec3 at) {
        GameObject& palm = GameObject::Create("Palm");
        palm.transform().SetLocalPosition(at);
        GameObject& crown = GameObject::Create("Crown", palm.transform());
        crown.transform().SetLocalPosition({0, 5, 0});
        GameObject& shadow = GameObject::Create("CrownShadow", palm.transform());
        shadow.transform().SetLocalPosition({2.4f, 0, -2.8f});
        WindSway& sway = crown.AddComponent<WindSway>();
        // The follower is a sibling of the crown with a rest position of its own, so it must take
        // on the crown's offset and not its position.
        sway.follower = &shadow.transform();
        return sway;
    }
};

// No wind is set here: unset globals read as zero, and zero wind must leave the rest pose exactly
// unchanged.
TEST_F(WindSwayTest, WithoutWindTheCrownStaysAtRest) {
    WindSway& sway = Palm({10, 0, 10});
    Frames(30);
    EXPECT_EQ(sway.transform().localPosition(), glm::vec3(0, 5, 0));
    EXPECT_EQ(sway.transform().localRotation(), glm::quat(1, 0, 0, 0));
}

// The village's wind leans the crown downwind and back by at most the bend's worth of metres,
// and the shadow moves with it.
TEST_F(WindSwayTest, TheVillagesWindSwaysTheCrownAndItsShadowTogether) {
    Wind(2.41f, 0.047f, 0.047f);
    WindSway& sway = Palm({10, 0, 10});
    float most = 0.0f;
    // Starts far above any lean expected here, so that the first frame replaces it.
    float least = 100.0f;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        const glm::vec3 lean = sway.transform().localPosition() - glm::vec3(0, 5, 0);
        const glm::vec3 shadowLean = sway.follower->localPosition() - glm::vec3(2.4f, 0, -2.8f);
        ASSERT_NEAR(glm::length(lean - shadowLean), 0.0f, 1e-5f);
        most = std::max(most, glm::length(lean));
        least = std::min(least, glm::length(lean));
    }
    EXPECT_LE(most, 0.047f * sway.leanPerBend + 1e-4f);
    EXPECT_GT(most - least, 0.3f) << "it gusts, not only leans";
    // One frame without wind must restore the rest position exactly, so no rounding from the 240
    // frames of sway may be left behind.
    Wind(0, 0, 0);
    Frames(1);
    EXPECT_EQ(sway.transform().localPosition(), glm::vec3(0, 5, 0)) << "back at rest when the wind drops";
}

TEST_F(WindSwayTest, PalmsApartSwayOutOfStepAndAPausedGameHoldsThemStill) {
    const auto at = [](double seconds, glm::vec2 place) {
        return WindSway::At(seconds, 2.41f, 0.047f, 0.047f, 9.0f, 70.0f, place).offset;
    };
    // Time and wind are the same in both calls, so the difference can come from the place alone.
    EXPECT_GT(glm::length(at(1.0, {0, 0}) - at(1.0, {12, 7})), 0.05f);
    Wind(2.41f, 0.047f, 0.047f);
    WindSway& sway = Palm({0, 0, 0});
    Frames(10);
    // Frames still run while the scale is zero, so the sway has to follow scaled time to stay put.
    Time::SetTimeScale(0.0f);
    const glm::vec3 held = sway.transform().localPosition();
    Frames(30);
    EXPECT_EQ(sway.transform().localPosition(), held);
}

struct PuffCase {
    const char* name;
    double time;
    double deltaTime;
    float rate;
    int due;
};

void PrintTo(const PuffCase& c, std::ostream* out) {
    *out << c.name;
}

class SandSprayPuffs : public ::testing::TestWithParam<PuffCase> {};

TEST_P(SandSprayPuffs, CountsThePuffsTheFrameOwes) {
    const PuffCase& c = GetParam();
    EXPECT_EQ(SandSpray::PuffsDue(c.time, c.deltaTime, c.rate), c.due);
}

// At rate 18 the frame ending at 1.0 s runs from 17.7 to 18 ticks and owes one puff; the one
// ending at 1.03 s runs from 18.36 to 18.54 and owes none. The one-second frame crosses 18 ticks
// but is held to 4.
INSTANTIATE_TEST_SUITE_P(Clock, SandSprayPuffs,
                         ::testing::Values(PuffCase{"ACrossedTick", 1.0, 1.0 / 60.0, 18.0f, 1},
                                           PuffCase{"NoTickInTheFrame", 1.03, 0.01, 18.0f, 0},
                                           PuffCase{"PausedOwesNothing", 2.0, 0.0, 18.0f, 0},
                                           PuffCase{"ALongFrameOwesAFewOnly", 10.0, 1.0, 18.0f, 4},
                                           PuffCase{"NoRateNoPuffs", 1.0, 0.5, 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindSwayTest, ASprayMeasuresTheSpeedOfWhatItRidesOn) {
    GameObject& car = GameObject::Create("Car");
    GameObject& spray = GameObject::Create("Spray", car.transform());
    spray.transform().SetLocalPosition({0, 0, -2.3f});
    SandSpray& sand = spray.AddComponent<SandSpray>();
    // The spray's local position stays the same throughout, so its speed has to come from its
    // movement in the world. The result is a ground vector, with the 12 m/s along world Z held in
    // y.
    for (int frame = 0; frame < 10; ++frame) {
        // 12 m/s at 60 frames a second
        car.transform().SetLocalPosition(car.transform().localPosition() + glm::vec3(0, 0, 0.2f));
        Frames(1);
    }
    EXPECT_NEAR(sand.velocity().y, 12.0f, 0.01f);
    EXPECT_NEAR(sand.velocity().x, 0.0f, 1e-4f);
}

} // namespace
