/*
 * Checks two trigger volumes that react to the tag of whatever enters: a checkpoint with immediate
 * and delayed events, and a finish line that also remembers whether the racer has crossed and
 * stops its body. Most tests place a volume out of reach and call OnTriggerEnter() themselves,
 * which gives exact control over timing; the last one lets the physics step produce the contacts.
 * Events are recorded with their times, while frames, switch-offs and time freezes decide which
 * delayed events arrive.
 */
#include "game/story/CarTriggerEnter.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/story/CarTriggerEnter1.h"
#include "tests/game/story/HeardEvents.h"
#include "tests/support/EngineTest.h"

#include <cmath>

namespace story_test {
namespace {

class TriggerVolumeTest : public EngineTest {
protected:
    // Builds an object with a trigger box and the requested volume component, so the same set-up
    // serves checkpoints and finish lines.
    template <class Volume>
    Volume& Place(const char* name) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition({500, 0, 500}); // out of reach: contacts come from the test
        object.AddComponent<BoxCollider>().SetIsTrigger(true);
        return object.AddComponent<Volume>();
    }
    /// A body whose collider sits on a child, with the tag on the body only when `onBody`.
    static Collider& Visitor(const std::string& tag, bool onBody = false) {
        GameObject& body = GameObject::Create("Visitor");
        body.AddComponent<Rigidbody>();
        GameObject& shape = GameObject::Create("Shape", body.transform());
        (onBody ? body : shape).SetTag(tag);
        // Returns the child's collider, as a contact would deliver it. Callers reach the body
        // through attachedRigidbody().
        return shape.AddComponent<BoxCollider>();
    }
    // Steps whole frames at 60 a second, so 0.3 s is 18 frames.
    void Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
};

struct CheckpointCase {
    const char* name;
    const char* tag;
    bool tagOnBody;
    // Events in the order they fire, with their times in seconds; an empty list means the visitor
    // is ignored.
    std::vector<Heard> expected;
};

class CheckpointEntered : public TriggerVolumeTest, public ::testing::WithParamInterface<CheckpointCase> {};

TEST_P(CheckpointEntered, FiresItsEventsAtTheirTimes) {
    const CheckpointCase& c = GetParam();
    auto& checkpoint = Place<CarTriggerEnter>("Checkpoint");
    HeardEvents log;
    log.Listen(checkpoint.EnterBefore, "EnterBefore");
    log.Listen(checkpoint.After, "After");
    log.Listen(checkpoint.Ai, "Ai");
    checkpoint.OnTriggerEnter(Visitor(c.tag, c.tagOnBody));
    Wait(2);
    EXPECT_EQ(log.heard, c.expected);
}

// "Car" fires EnterBefore at once and After half a second later, whether the tag sits on the
// collider's object or on its body. "Racer" fires only Ai, at once. A "Player" on foot or an
// untagged visitor fires nothing.
INSTANTIATE_TEST_SUITE_P(
    Tags, CheckpointEntered,
    ::testing::Values(CheckpointCase{"PlayersCar", "Car", false, {{"EnterBefore", 0}, {"After", 0.5}}},
                      CheckpointCase{"CarTaggedOnItsBody", "Car", true, {{"EnterBefore", 0}, {"After", 0.5}}},
                      CheckpointCase{"Racer", "Racer", false, {{"Ai", 0}}},
                      CheckpointCase{"OnFootPlayer", "Player", false, {}},
                      CheckpointCase{"Untagged", "", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerVolumeTest, ACheckpointSwitchedOffDuringItsDelayNeverFiresAfter) {
    auto& checkpoint = Place<CarTriggerEnter>("Checkpoint");
    HeardEvents log;
    log.Listen(checkpoint.After, "After");
    checkpoint.OnTriggerEnter(Visitor("Car"));
    Wait(0.3);
    // At this point 0.3 s of the 0.5 s delay has passed. Switching off drops the rest, so the
    // extra second after switching on again must stay silent.
    checkpoint.gameObject().SetActive(false);
    Wait(0.5);
    checkpoint.gameObject().SetActive(true);
    Wait(1);
    EXPECT_TRUE(log.heard.empty());
}

TEST_F(TriggerVolumeTest, ACheckpointHoldsItsDelayWhileTheGameIsFrozen) {
    auto& checkpoint = Place<CarTriggerEnter>("Checkpoint");
    HeardEvents log;
    log.Listen(checkpoint.After, "After");
    checkpoint.OnTriggerEnter(Visitor("Car"));
    // Frozen before any frame runs, so the full 0.5 s is still owed when time moves again.
    Time::SetTimeScale(0.0f);
    Wait(3);
    EXPECT_TRUE(log.heard.empty());
    Time::SetTimeScale(1.0f);
    Wait(0.5);
    EXPECT_EQ(log.heard.size(), 1u);
}

// A finish race as a script: who crosses when, what fires when, and when the racer is stopped.
struct FinishCase {
    const char* name;
    double racerCrosses; // seconds; negative: never
    double carCrosses;   // seconds; negative: never
    std::vector<Heard> expected;
    double racerStopped; // seconds; negative: never
};

class FinishLineCrossed : public TriggerVolumeTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishLineCrossed, DecidesTheOrderWhenThePlayersCarCrossesAndStopsTheRacer) {
    const FinishCase& c = GetParam();
    auto& line = Place<CarTriggerEnter1>("FinishLine");
    // Tagged on the body, so the line has to look past the child collider to recognise the racer.
    Collider& racer = Visitor("Racer", true);
    Collider& car = Visitor("Car", true);
    line.Aicar = racer.attachedRigidbody();
    HeardEvents log;
    log.Listen(line.After, "After");
    log.Listen(line.Ai, "Ai");
    double stoppedAt = -1;
    // Plays 181 frames, a little over 3 s, which is longer than the latest time in the table, 1.5
    // s.
    for (int frame = 0; frame <= 180; ++frame) {
        const double now = frame / 60.0;
        // Crossing times fall on whole frames: 0.25 s is frame 15 and 0.5 s is frame 30. The small
        // tolerance absorbs rounding in the division, and a time of -1 never matches because `now`
        // starts at 0.
        if (std::abs(now - c.racerCrosses) < 1e-6) {
            line.OnTriggerEnter(racer);
        }
        if (std::abs(now - c.carCrosses) < 1e-6) {
            line.OnTriggerEnter(car);
        }
        Frames(1);
        // Becoming kinematic is the sign that the racer was stopped. Only the first such frame is
        // recorded, as the body may stay that way.
        if (stoppedAt < 0 && line.Aicar->isKinematic) {
            stoppedAt = log.Now();
        }
    }
    EXPECT_EQ(log.heard, c.expected);
    if (c.racerStopped < 0) {
        EXPECT_LT(stoppedAt, 0) << "the racer was stopped";
    } else {
        // Half a frame of tolerance means the stop has to happen on exactly the expected frame.
        EXPECT_NEAR(stoppedAt, c.racerStopped, 0.5 / 60.0);
    }
    // Set by the racer's crossing alone, whoever came first.
    EXPECT_EQ(line.Aibool, c.racerCrosses >= 0);
}

INSTANTIATE_TEST_SUITE_P(Races, FinishLineCrossed,
                         ::testing::Values(FinishCase{"RacerFirst", 0.0, 0.5, {{"Ai", 0.5}}, 1.0},
                                           FinishCase{"PlayerFirst", 0.5, 0.0, {{"After", 0.5}}, 1.5},
                                           FinishCase{"RacerALittleLater", 0.25, 0.0, {{"After", 0.5}}, 1.25},
                                           FinishCase{"OnlyTheRacer", 0.0, -1, {}, 1.0},
                                           FinishCase{"OnlyThePlayer", -1, 0.0, {{"After", 0.5}}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerVolumeTest, TheRacerHavingCrossedOnceDecidesEveryLaterCrossingOfThePlayer) {
    auto& line = Place<CarTriggerEnter1>("FinishLine");
    Collider& car = Visitor("Car");
    HeardEvents log;
    log.Listen(line.After, "After");
    log.Listen(line.Ai, "Ai");
    // The player crosses at 0 s, giving After at 0.5. The racer crosses at 1 s, so the player's
    // second crossing at 2 s gives Ai at 2 and no second After. Aicar is left unset throughout.
    line.OnTriggerEnter(car);
    Wait(1);
    line.OnTriggerEnter(Visitor("Racer"));
    Wait(1);
    line.OnTriggerEnter(car);
    Wait(1);
    EXPECT_EQ(log.heard, (std::vector<Heard>{{"After", 0.5}, {"Ai", 2}}))
        << "and a racer without a body to stop is no fault";
}

TEST_F(TriggerVolumeTest, AFinishLineSwitchedOffDropsBothWaits) {
    auto& line = Place<CarTriggerEnter1>("FinishLine");
    Collider& racer = Visitor("Racer", true);
    line.Aicar = racer.attachedRigidbody();
    HeardEvents log;
    log.Listen(line.After, "After");
    // Starts two waits at the same moment: After, due at 0.5 s, and the racer's stop, due at 1 s.
    // The switch-off at 0.25 s comes before both.
    line.OnTriggerEnter(Visitor("Car"));
    line.OnTriggerEnter(racer);
    Wait(0.25);
    line.gameObject().SetActive(false);
    Wait(0.25);
    line.gameObject().SetActive(true);
    // Runs well past both due times, so a wait that was merely paused would show up in the checks
    // below.
    Wait(2);
    EXPECT_TRUE(log.heard.empty());
    EXPECT_FALSE(line.Aicar->isKinematic);
    EXPECT_TRUE(line.Aibool) << "the crossing itself is remembered";
}

// Through the physics step: a car is one body with a box and a bumper; each of them crossing
// the line is its own contact.
TEST_F(TriggerVolumeTest, EveryColliderOfACarCrossingTheLineStartsItsOwnDelay) {
    GameObject& lineObject = GameObject::Create("FinishLine");
    lineObject.transform().SetPosition({0, 0, 10});
    auto& lineBox = lineObject.AddComponent<BoxCollider>();
    lineBox.SetIsTrigger(true);
    // Two units deep around z = 10, so the line reaches from z = 9 to z = 11.
    lineBox.SetSize({20, 1, 2});
    auto& line = lineObject.AddComponent<CarTriggerEnter1>();
    // Both volumes share one object and one box, so a single drive through tests the two of them
    // against the same contacts.
    auto& checkpoint = lineObject.AddComponent<CarTriggerEnter>();

    GameObject& car = GameObject::Create("PlayerCar");
    car.SetTag("Car");
    auto& body = car.AddComponent<Rigidbody>();
    car.AddComponent<BoxCollider>().SetSize({2, 1, 4});
    GameObject& bumper = GameObject::Create("Bumper", car.transform());
    // The car's box ends at z = 2, and the bumper's sphere reaches from 2 to 3, so the bumper
    // meets the line first.
    bumper.transform().SetLocalPosition({0, 0, 2.5f});
    bumper.AddComponent<SphereCollider>().SetRadius(0.5f);
    // At 10 units a second along z, the bumper's tip covers the 6 units to the line in about 0.6
    // s, and the box's front its 7 units in about 0.7 s.
    body.velocity = {0, 0, 10};

    HeardEvents log;
    log.Listen(line.After, "After");
    log.Listen(checkpoint.EnterBefore, "EnterBefore");
    // Leaves ample time for both contacts and the half-second delay that follows each.
    Wait(3);
    int afters = 0;
    int befores = 0;
    for (const Heard& heard : log.heard) {
        // A comparison adds 1 when it holds and 0 when it does not, so these lines count events by
        // name.
        afters += heard.event == "After";
        befores += heard.event == "EnterBefore";
    }
    // One for the box and one for the bumper: contacts of the same body are not merged, so a
    // listener that must act once per car has to allow for repeats.
    EXPECT_EQ(afters, 2);
    EXPECT_EQ(befores, 2);
}

} // namespace
} // namespace story_test
