/*
 * Runs a DistanceTracker in a small scene with two cars and a goal, and checks the standing text
 * it writes and the distances it logs. The fixture builds the scene, and the tests then move the
 * markers with Place, step the engine with Frames, and read the text through Standing or count log
 * messages through Lines. The distances are checked through the log, so the fixture forces log
 * output on, and the test that needs silence has to undo that first.
 */
#include "game/story/DistanceTracker.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/GameTypes.h"
#include "tests/support/EngineTest.h"

#include <array>

namespace {

class DistanceTrackerTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterGameTypes();
        EngineTest::SetUp();
        Log::SetAlwaysOn(true);
        tracker_ = &GameObject::Create("RaceStanding").AddComponent<DistanceTracker>();
        // The goal sits at the origin, so a car's distance to it is simply the size of its z
        // coordinate.
        tracker_->endingPoint = Marker("Goal", {0, 0, 0});
        tracker_->publicCars = {Marker("PlayerCar", {0, 0, 0}), Marker("Racer", {0, 0, 0})};
        tracker_->carPositionText = GameObject::Create("Standing").AddComponent<Text>();
    }
    static Transform& Marker(const char* name, glm::vec3 at) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(at);
        return object.transform();
    }
    /// The player's car `d1` in front of the goal, the opponent `d2` behind it.
    void Place(float d1, float d2) {
        // The cars stand on opposite sides of the goal along z, so the gap between them is the sum
        // of both distances: 40 and 55 give 95.
        tracker_->publicCars[0]->SetPosition({0, 0, d1});
        tracker_->publicCars[1]->SetPosition({0, 0, -d2});
    }
    const std::string& Standing() const { return tracker_->carPositionText->text(); }
    static int Lines(const std::string& message) {
        int count = 0;
        for (const LogRecord& record : Log::History()) {
            // The whole message must match, so a distance printed in another format, such as 40.0
            // for 40, is not counted.
            count += record.message == message;
        }
        return count;
    }

    DistanceTracker* tracker_ = nullptr;
};

// The expected numbers in `logged` are text, in the order car 1 to goal, car 2 to goal, car to
// car.
struct StandingCase {
    const char* name;
    float player;
    float opponent;
    const char* standing;
    const char* logged[3];
};

class RaceStanding : public DistanceTrackerTest, public ::testing::WithParamInterface<StandingCase> {};

TEST_P(RaceStanding, IsShownAndItsDistancesLoggedEveryFrame) {
    const StandingCase& c = GetParam();
    Place(c.player, c.opponent);
    // The cars stand still, so three frames must log each of the three lines three times.
    Frames(3);
    EXPECT_EQ(Standing(), c.standing);
    EXPECT_EQ(Lines(std::string("Distance from Car 1 to ending point: ") + c.logged[0]), 3);
    EXPECT_EQ(Lines(std::string("Distance from Car 2 to ending point: ") + c.logged[1]), 3);
    EXPECT_EQ(Lines(std::string("Distance between Car 1 and Car 2: ") + c.logged[2]), 3);
}

// The car nearer the goal is first: at 12.5 against 12.25 the player is second. On a tie the
// player keeps place 1, but the last line of the text changes to the lagging one.
INSTANTIATE_TEST_SUITE_P(
    Distances, RaceStanding,
    ::testing::Values(
        StandingCase{"Ahead", 40, 55, "Your Status: 1\nOpponent: 2\nYou are Ahead.", {"40", "55", "95"}},
        StandingCase{"Behind", 55, 40, "Your Status: 2\nOpponent: 1\nYou are Behind.", {"55", "40", "95"}},
        StandingCase{"Level", 30, 30, "Your Status: 1\nOpponent: 2\nYou are lagging!", {"30", "30", "60"}},
        StandingCase{"Fractions",
                     12.5f,
                     12.25f,
                     "Your Status: 2\nOpponent: 1\nYou are Behind.",
                     {"12.5", "12.25", "24.75"}},
        StandingCase{
            "BothOnTheGoal", 0, 0, "Your Status: 1\nOpponent: 2\nYou are lagging!", {"0", "0", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DistanceTrackerTest, WithLogOutputOffTheStandingStillUpdates) {
    // SetUp turned the always-on flag on, so it is cleared along with the normal switch.
    Log::SetAlwaysOn(false);
    Log::SetEnabled(false);
    Place(10, 20);
    Frames(1);
    EXPECT_EQ(Standing(), "Your Status: 1\nOpponent: 2\nYou are Ahead.");
    EXPECT_TRUE(Log::History().empty());
}

TEST_F(DistanceTrackerTest, EachSwitchMakesItsMarkerTheGoal) {
    std::array<Transform*, 6> markers{};
    Ref<Transform>* fields[] = {&tracker_->p1, &tracker_->p2, &tracker_->p3,
                                &tracker_->p4, &tracker_->p5, &tracker_->p6};
    for (int i = 0; i < 6; ++i) {
        // The markers share a name but stand at z 100 to 600, so both the pointer and the distance
        // tell them apart.
        markers[i] = &Marker("Marker", {0, 0, 100.0f * (i + 1)});
        *fields[i] = *markers[i];
    }
    for (int i = 0; i < 6; ++i) {
        Event binding; // as a level's scene binds it
        binding.persistent.push_back(
            {Ref<Object>(tracker_), "changeendingpoint" + std::to_string(i + 1), {}});
        binding.Invoke();
        EXPECT_EQ(tracker_->endingPoint.Get(), markers[i]) << "changeendingpoint" << i + 1;
    }
    // The last switch left the sixth marker, at z 600, as the goal, so a car at the origin is 600
    // away.
    Place(0, 0);
    Frames(1);
    EXPECT_EQ(Lines("Distance from Car 1 to ending point: 600"), 1);
}

TEST_F(DistanceTrackerTest, FewerThanTwoCarsWarnEveryFrameAndLeaveTheStandingAlone) {
    // One normal frame gives the text a known standing, which the later frames must leave
    // untouched.
    Place(10, 20);
    Frames(1);
    tracker_->publicCars.pop_back();
    Place(30, 20);
    Frames(4);
    EXPECT_EQ(Lines("At least two public cars are required for distance tracking."), 4);
    EXPECT_EQ(Standing(), "Your Status: 1\nOpponent: 2\nYou are Ahead.");
}

TEST_F(DistanceTrackerTest, AMissingGoalOrALostCarHoldsTheStandingAndSaysSoOnce) {
    Place(10, 20);
    Frames(1);
    const std::string ahead = Standing();
    Ref<Transform> goal = tracker_->endingPoint;
    tracker_->endingPoint.Reset();
    Frames(5);
    EXPECT_EQ(Standing(), ahead);
    tracker_->endingPoint = goal;
    // Swapping the distances makes a resumed update visible, because the held text said the player
    // was ahead.
    Place(20, 10);
    Frames(1);
    EXPECT_EQ(Standing(), "Your Status: 2\nOpponent: 1\nYou are Behind.");

    Object::Destroy(tracker_->publicCars[1]->gameObject());
    Frames(5);
    EXPECT_EQ(Standing(), "Your Status: 2\nOpponent: 1\nYou are Behind.");
    int warnings = 0;
    for (const LogRecord& record : Log::History()) {
        warnings += record.message.find("has no goal or lost a car") != std::string::npos;
    }
    // Five frames without a goal and five with a destroyed car give one warning each. The good
    // frame between the two spells is what allows the second warning.
    EXPECT_EQ(warnings, 2) << "one per time the scene fell apart";
}

} // namespace
