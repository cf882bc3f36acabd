/*
 * Drives traffic cars down a straight road through real physics and checks when one stops, sounds
 * its horn and sets off again. Each test builds its cars, moves other bodies into or out of the
 * trigger volume ahead of them, and steps frames so that the overlap is noticed and the restart
 * delay can pass. The delays are checked from both sides, once shortly before they end and once
 * shortly after. The last test covers the wheel spinner alone, with no traffic.
 */
#include "game/race/TrafficController.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/race/AutoRotate.h"
#include "sdk/spline/SplineMover.h"
#include "sdk/spline/SplinePath.h"
#include "tests/game/race/RaceModeTest.h"
#include "tests/game/race/RaceTestTypes.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>

namespace {

// Traffic cars on one straight road along +Z, seen through real physics: each is a kinematic body
// with a solid box and a trigger volume 10 m long ahead of it, driven by a spline mover at 10 m/s.
class TrafficTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRaceTestTypes();
        GameObject& road = GameObject::Create("Road");
        path_ = &road.AddComponent<SplinePath>();
        path_->points = {{0, 0, 0}, {0, 0, 400}};
        path_->closed = false;
        path_->smooth = false;
    }

    // Builds a car whose mover starts `distance` metres along the road. The body reaches 2 m ahead
    // of its centre, and the volume, 10 m long and centred 7 m ahead, covers 2 m to 12 m, so it
    // begins at the front bumper. It is 4 m wide, so a body moved 30 m sideways is well outside
    // it.
    TrafficController& Traffic(const std::string& name, float distance) {
        GameObject& car = GameObject::Create(name);
        car.SetTag("AICar");
        car.AddComponent<Rigidbody>().isKinematic = true;
        car.AddComponent<BoxCollider>().SetSize({1.9f, 1.0f, 4.0f});
        BoxCollider& volume = car.AddComponent<BoxCollider>();
        volume.SetIsTrigger(true);
        volume.SetSize({4.0f, 1.0f, 10.0f});
        volume.SetCenter({0, 0, 7});
        SplineMover& mover = car.AddComponent<SplineMover>();
        mover.path = path_;
        mover.speed = 10.0f;
        mover.distance = distance;
        mover.loop = false;
        AudioSource& horn = car.AddComponent<AudioSource>();
        horn.playOnAwake = false;
        horn.SetClip(std::make_shared<AudioClip>("Horn", 0.6f));
        TrafficController& traffic = car.AddComponent<TrafficController>();
        traffic.audioSource = &horn;
        for (int i = 0; i < 2; ++i) {
            traffic.tyres.emplace_back(
                GameObject::Create("Tyre", car.transform()).AddComponent<AutoRotate>());
        }
        return traffic;
    }

    /// The player's car, standing at `position`.
    static GameObject& Player(glm::vec3 position) { return race_test::PlayerCarAt(position); }

    // Runs 60 frames for each second, rounded to the nearest frame so that floating-point error
    // can't lose one: 0.1 s is 6 frames and 1.8 s is 108.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
    // Reads the mover through aiCar, which the Traffic() helper doesn't set: the controller has to
    // have it by the time the helper returns, as one test pauses it at once.
    static bool Moving(const TrafficController& traffic) { return !traffic.aiCar->isPaused(); }
    // True only if no tyre is disabled, so a false result says that at least one has stopped, not
    // that both have.
    static bool Spinning(const TrafficController& traffic) {
        for (const Ref<AutoRotate>& tyre : traffic.tyres) {
            if (!tyre->enabled()) {
                return false;
            }
        }
        return true;
    }

    // Belongs to the Road object; the cars' movers share it.
    SplinePath* path_ = nullptr;
};

TEST_F(TrafficTest, ThePlayersCarInTheVolumeStopsItWithOneHornAndItDrivesOnTwoSecondsAfterItLeaves) {
    TrafficController& traffic = Traffic("Traffic", 0.0f);
    Seconds(0.5);
    ASSERT_TRUE(Moving(traffic));
    const float at = traffic.transform().position().z;
    // 8 m ahead is inside the volume, which covers 2 m to 12 m from the car's centre.
    GameObject& player = Player({0, 0, at + 8.0f});
    Seconds(0.1);
    EXPECT_FALSE(Moving(traffic));
    EXPECT_FALSE(Spinning(traffic));
    EXPECT_TRUE(traffic.audioSource->isPlaying());
    const float stoppedAt = traffic.transform().position().z;
    Seconds(3);
    EXPECT_FLOAT_EQ(traffic.transform().position().z, stoppedAt) << "it waits while the car stays";
    player.transform().SetPosition({30, 0, at});
    // Gives physics time to notice that the player has left. The restart delay counts from then,
    // so 1.8 s later it is still running, and another 0.2 s takes it past 2 s.
    Seconds(0.1);
    Seconds(1.8);
    EXPECT_FALSE(Moving(traffic));
    Seconds(0.2);
    EXPECT_TRUE(Moving(traffic));
    EXPECT_TRUE(Spinning(traffic));
    Seconds(0.5);
    EXPECT_GT(traffic.transform().position().z, stoppedAt + 3.0f);
}

TEST_F(TrafficTest, AnotherTrafficCarAheadStopsItSilentlyAndItDrivesOnOneAndAHalfSecondsAfterThatCarLeft) {
    TrafficController& behind = Traffic("Behind", 0.0f);
    // A car centred at 12 m has its rear at 10 m, so it already overlaps the last 2 m of the
    // volume of the car behind, which ends at 12 m.
    TrafficController& ahead = Traffic("Ahead", 12.0f);
    ahead.aiCar->Pause(); // broken down in the lane
    Seconds(0.5);
    EXPECT_FALSE(Moving(behind));
    EXPECT_FALSE(behind.audioSource->isPlaying()) << "no horn for traffic";
    EXPECT_FALSE(ahead.audioSource->isPlaying());
    ahead.aiCar->Resume();
    // At 30 m/s the 2 m of overlap are gone in about 0.07 s. The checks then fall at 1.3 s and 1.7
    // s after the car pulls away, on either side of the 1.5 s delay.
    ahead.aiCar->speed = 30.0f;
    Seconds(0.2); // it pulls away and leaves the volume within this time
    const bool movingSoon = Moving(behind);
    Seconds(1.1);
    EXPECT_FALSE(movingSoon || Moving(behind));
    Seconds(0.4);
    EXPECT_TRUE(Moving(behind));
    EXPECT_TRUE(Moving(ahead)) << "its own body in another car's volume does not stop it";
}

TEST_F(TrafficTest, WithTwoCarsInsideTheFirstOneLeavingStartsTheRestartAndTheSecondLeavingAnother) {
    TrafficController& traffic = Traffic("Traffic", 0.0f);
    Seconds(0.1);
    GameObject& first = Player({-1, 0, 8});
    GameObject& second = Player({1, 0, 12});
    Seconds(0.1);
    ASSERT_FALSE(Moving(traffic));
    first.transform().SetPosition({40, 0, 0});
    Seconds(2.1);
    EXPECT_TRUE(Moving(traffic)) << "on the first restart, though the second car is still inside";
    // Stops the car by hand, because it is already driving after the first restart and the second
    // car's leaving would otherwise have nothing visible to restart.
    traffic.aiCar->Pause();
    second.transform().SetPosition({-40, 0, 0});
    Seconds(2.1);
    EXPECT_TRUE(Moving(traffic)) << "the second car's leaving restarts it too";
}

TEST_F(TrafficTest, CarsOfOtherTagsAreIgnored) {
    TrafficController& traffic = Traffic("Traffic", 0.0f);
    Seconds(0.1);
    GameObject& crate = Player({0, 0, 8});
    // The tag changes before another frame runs, so physics never meets this body under the
    // player's tag. It stands where a player's car would stop the traffic, which leaves the tag as
    // the only difference.
    crate.SetTag("Untagged");
    Seconds(0.5);
    EXPECT_TRUE(Moving(traffic));
}

TEST_F(EngineTest, AWheelSpinnerTurnsAboutItsOwnAxisAtItsSpeedUntilDisabled) {
    RegisterRaceTestTypes();
    GameObject& wheel = GameObject::Create("Wheel");
    // With this tilt the wheel's own X axis no longer matches its parent's, so turning about the
    // wrong one gives a different rotation.
    wheel.transform().SetLocalEulerAngles({0, 0, 90}); // its own frame is tilted
    const glm::quat start = wheel.transform().localRotation();
    AutoRotate& spinner = wheel.AddComponent<AutoRotate>();
    spinner.axis = {1, 0, 0};
    spinner.rotSpeed = 90.0f;
    Frames(60);
    // Multiplying on the right applies the turn in the wheel's own frame. Sixty frames are one
    // second, so 90 degrees per second gives 90 degrees.
    const glm::quat expected = start * glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value: 1 means equal
    // whichever sign comes out.
    EXPECT_NEAR(std::abs(glm::dot(wheel.transform().localRotation(), expected)), 1.0f, 1e-4f);
    spinner.SetEnabled(false);
    const glm::quat stopped = wheel.transform().localRotation();
    Frames(30);
    EXPECT_EQ(wheel.transform().localRotation(), stopped);
}

} // namespace
