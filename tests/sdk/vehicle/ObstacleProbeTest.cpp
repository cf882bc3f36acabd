// The probe finds each lane's free distance from one look at the fixtures near it; the distances
// must be the very ones a ray cast per lane through the whole world gives, with the same things
// looked through: triggers, the car's own colliders and bodies pulling away from it.

#include "sdk/vehicle/ObstacleProbe.h"

#include "tests/engine/physics/PhysicsTestScene.h"

#include <array>
#include <box2d/box2d.h>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

constexpr float kNose = 2.0f;
constexpr float kSpacing = 1.0f; // lanes at x = -2 … 2
constexpr float kRange = 20.0f;  // from z = 2 to z = 22
constexpr float kClear = kRange;

using Lanes = std::array<float, ObstacleProbe::kLanes>;

struct LayoutCase {
    std::string name;
    std::function<void(class ObstacleProbeTest&)> build;
    Lanes expected;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class ObstacleProbeTest : public PhysicsTestScene, public ::testing::WithParamInterface<LayoutCase> {
public:
    using PhysicsTestScene::Body;
    using PhysicsTestScene::BodyOf;
    using PhysicsTestScene::Trigger;

    // Everything near the car, each a metre wide unless said.
    void Crate(glm::vec3 at, glm::vec3 size = glm::vec3(1.0f)) { Wall("Crate", at, size); }

    GameObject& self() { return *self_; }

protected:
    void SetUp() override {
        PhysicsTestScene::SetUp();
        self_ = &Body("Self", {0, 0, 0}, {2, 1, 4});
    }

    // The free distance of each lane from one world ray cast per lane, looking through what the
    // probe looks through.
    Lanes RayCastPerLane() {
        const Rigidbody& body = BodyOf(*self_);
        Lanes free{};
        for (int lane = 0; lane < ObstacleProbe::kLanes; ++lane) {
            const float x = kSpacing * static_cast<float>(lane - ObstacleProbe::kCentreLane);
            Nearest nearest(body);
            world().box2d().RayCast(&nearest, b2Vec2(x, kNose), b2Vec2(x, kNose + kRange));
            free[static_cast<std::size_t>(lane)] = nearest.fraction * kRange;
        }
        return free;
    }

    Lanes Look() {
        return ObstacleProbe::Look(BodyOf(*self_), {0, 0, 0}, {0, 1}, kNose, kSpacing, kRange).free;
    }

private:
    struct Nearest final : b2RayCastCallback {
        explicit Nearest(const Rigidbody& self) : self(self) {}
        float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float hit) override {
            const auto* collider = reinterpret_cast<const Collider*>(fixture->GetUserData().pointer);
            const Rigidbody* other = collider != nullptr ? collider->attachedRigidbody() : nullptr;
            if (fixture->IsSensor() || collider == nullptr || other == &self ||
                (other != nullptr && other->velocity.z - self.velocity.z >= 0.5f)) {
                return -1.0f;
            }
            fraction = std::min(fraction, hit);
            return hit;
        }
        const Rigidbody& self;
        float fraction = 1.0f;
    };

    GameObject* self_ = nullptr;
};

TEST_P(ObstacleProbeTest, EachLaneIsAsFreeAsARayCastThroughTheWorldFinds) {
    GetParam().build(*this);
    FixedStep(1); // builds the fixtures
    const Lanes free = Look();
    EXPECT_EQ(free, RayCastPerLane());
    for (std::size_t lane = 0; lane < free.size(); ++lane) {
        EXPECT_NEAR(free[lane], GetParam().expected[lane], 0.25f) << "lane " << lane;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ObstacleProbeTest,
    ::testing::Values(
        LayoutCase{"Nothing", [](ObstacleProbeTest&) {}, {kClear, kClear, kClear, kClear, kClear}},
        // Its face at z = 11: nine metres from the nose, on the centre lane only.
        LayoutCase{"ACrateAhead",
                   [](ObstacleProbeTest& t) {
                       t.Crate({0, 0, 11.5f});
                   },
                   {kClear, kClear, 9.0f, kClear, kClear}},
        LayoutCase{"ATriggerAhead",
                   [](ObstacleProbeTest& t) {
                       t.Trigger("Gate", {0, 0, 11.5f}, {5, 1, 1});
                   },
                   {kClear, kClear, kClear, kClear, kClear}},
        LayoutCase{"ItsOwnBumper",
                   [](ObstacleProbeTest& t) {
                       GameObject& bumper = GameObject::Create("Bumper", t.self().transform());
                       bumper.transform().SetLocalPosition({0, 0, 6});
                       bumper.AddComponent<BoxCollider>().SetSize({5, 1, 1});
                   },
                   {kClear, kClear, kClear, kClear, kClear}},
        LayoutCase{"ACarPullingAway",
                   [](ObstacleProbeTest& t) {
                       t.BodyOf(t.Body("Leader", {0, 0, 11.5f})).velocity = {0, 0, 5};
                   },
                   {kClear, kClear, kClear, kClear, kClear}},
        LayoutCase{"ACarStandingStill",
                   [](ObstacleProbeTest& t) {
                       t.Body("Parked", {-1, 0, 11.5f});
                   },
                   {kClear, 9.0f, kClear, kClear, kClear}},
        // The nearer of two crates on one lane, whichever Box2D meets first.
        LayoutCase{"TwoCratesOnOneLane",
                   [](ObstacleProbeTest& t) {
                       t.Crate({1, 0, 16.5f});
                       t.Crate({1, 0, 8.5f});
                   },
                   {kClear, kClear, kClear, 6.0f, kClear}},
        LayoutCase{"AWallAcrossEveryLane",
                   [](ObstacleProbeTest& t) {
                       t.Crate({0, 0, 7.5f}, {10, 1, 1});
                   },
                   {5.0f, 5.0f, 5.0f, 5.0f, 5.0f}},
        // More fixtures near the car than the probe looks at one by one: rows of crates between
        // the lanes, and one on the centre lane.
        LayoutCase{"ACrowdOfCrates",
                   [](ObstacleProbeTest& t) {
                       for (int row = 0; row < 10; ++row) {
                           for (int column = 0; column < 4; ++column) {
                               t.Crate({static_cast<float>(column) - 1.5f, 0,
                                        4.0f + 1.5f * static_cast<float>(row)},
                                       {0.5f, 1, 0.5f});
                           }
                       }
                       t.Crate({0, 0, 15.0f});
                   },
                   {kClear, kClear, 12.5f, kClear, kClear}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

} // namespace
