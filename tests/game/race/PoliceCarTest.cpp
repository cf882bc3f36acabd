/*
 * Checks the siren and the light bar of a police car through the running engine. The fixture
 * builds the car once per test, and each test then steps frames and reads the components' public
 * state. The siren is driven indirectly: the player's car is moved in or out of the detection
 * zone, and the siren has to follow the zone's target list. The light bar is added just by the
 * tests that need it, because its switch has to be set before it starts.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/race/LightbarDemo.h"
#include "game/race/PoliceSirenController.h"
#include "sdk/vehicle/AICarController.h"
#include "sdk/vehicle/CarController.h"
#include "sdk/vehicle/DetectionZone.h"
#include "tests/game/race/RaceModeTest.h"
#include "tests/game/race/RaceTestTypes.h"
#include "tests/support/EngineTest.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>

namespace {

// A parked police car (its AI has nowhere to go) with a 10 m detection zone for the player's car,
// a siren below it and a light bar of two lights and two beacons.
class PoliceCarTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRaceTestTypes();
        police_ = &GameObject::Create("Police");
        // This tag differs from the "Car" that the zone looks for, so the police car's own box
        // does not count as a target.
        police_->SetTag("AICar");
        police_->AddComponent<Rigidbody>();
        police_->AddComponent<BoxCollider>().SetSize({1.9f, 1.0f, 4.4f});
        police_->AddComponent<CarController>();
        police_->AddComponent<AICarController>();
        GameObject& zone = GameObject::Create("Zone", police_->transform());
        zone.AddComponent<DetectionZone>().tags = {"Car"};
        GameObject& siren = GameObject::Create("Siren", police_->transform());
        AudioSource& source = siren.AddComponent<AudioSource>();
        // The source must stay silent until a target appears; the tests expect no sound after the
        // first frames.
        source.playOnAwake = false;
        source.SetClip(std::make_shared<AudioClip>("Siren", 1.2f));
        siren_ = &siren.AddComponent<PoliceSirenController>();
    }

    LightbarDemo& Lightbar(bool on) {
        GameObject& bar = GameObject::Create("Lightbar", police_->transform());
        // The bar is inactive while its switch, lights and rotors are filled in, so the component
        // does not start on empty lists; activating it at the end starts it with everything in
        // place.
        bar.SetActive(false);
        LightbarDemo& lightbar = bar.AddComponent<LightbarDemo>();
        lightbar.Lightbar = on;
        for (int i = 0; i < 2; ++i) {
            lightbar.lights.emplace_back(GameObject::Create("Light", bar.transform()));
            lightbar.rotor.emplace_back(GameObject::Create("Beacon", bar.transform()).transform());
        }
        bar.SetActive(true);
        return lightbar;
    }

    static GameObject& Player(glm::vec3 position) { return race_test::PlayerCarAt(position); }

    GameObject* police_ = nullptr;
    PoliceSirenController* siren_ = nullptr;
};

TEST_F(PoliceCarTest, TheSirenFindsItsCarsAiAndLoops) {
    Frames(1);
    // The fixture never assigns AI, so a match here means that the siren looked it up from its
    // place below the car.
    EXPECT_EQ(siren_->AI.Get(), police_->GetComponent<AICarController>());
    EXPECT_TRUE(siren_->sirenSource->loop);
    EXPECT_FALSE(siren_->sirenSource->isPlaying());
}

TEST_F(PoliceCarTest, TheSirenSoundsExactlyWhileTheZoneHasATarget) {
    Frames(2);
    GameObject& player = Player({0, 0, 30});
    Frames(10);
    EXPECT_FALSE(siren_->sirenSource->isPlaying());
    DetectionZone& zone = *siren_->zone;
    player.transform().SetPosition({0, 0, 6});
    // The number of frames the zone needs to notice the car is left open, up to 10. Siren and zone
    // are compared after each frame, so a siren that lags the zone by one frame fails.
    for (int frame = 0; frame < 10 && zone.targets().empty(); ++frame) {
        Frames(1);
        EXPECT_EQ(siren_->sirenSource->isPlaying(), !zone.targets().empty());
    }
    ASSERT_FALSE(zone.targets().empty());
    EXPECT_TRUE(siren_->sirenSource->isPlaying()) << "started in the frame the zone got its target";
    Frames(60);
    EXPECT_TRUE(siren_->sirenSource->isPlaying());
    player.transform().SetPosition({0, 0, 40});
    for (int frame = 0; frame < 10 && !zone.targets().empty(); ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(zone.targets().empty());
    EXPECT_FALSE(siren_->sirenSource->isPlaying()) << "stopped in the frame the zone emptied";
}

TEST_F(PoliceCarTest, ALightBarSwitchedOnLightsUpAndTurnsItsBeaconsNinetyDegreesASecond) {
    LightbarDemo& bar = Lightbar(true);
    Frames(1);
    EXPECT_TRUE(bar.lightOn);
    EXPECT_TRUE(bar.lights[0]->activeSelf() && bar.lights[1]->activeSelf());
    // Read after the first frame, so exactly the 60 frames that follow, one second, make up the 90
    // degrees.
    const glm::quat start = bar.rotor[0]->localRotation();
    Frames(60);
    const glm::quat expected = start * glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value. The tolerance
    // allows about 5 degrees of error, while one frame turns the beacon by 1.5.
    EXPECT_NEAR(std::abs(glm::dot(bar.rotor[0]->localRotation(), expected)), 1.0f, 1e-3f);
    bar.Lightbar = false;
    Frames(1);
    EXPECT_FALSE(bar.lightOn);
    EXPECT_FALSE(bar.lights[0]->activeSelf() || bar.lights[1]->activeSelf()) << "dark within a frame";
}

TEST_F(PoliceCarTest, ALightBarSwitchedOffInTheSceneIsDarkFromItsFirstFrameWithItsBeaconsStill) {
    LightbarDemo& bar = Lightbar(false);
    const glm::quat start = bar.rotor[1]->localRotation();
    Frames(1);
    EXPECT_FALSE(bar.lightOn);
    EXPECT_FALSE(bar.lights[0]->activeSelf() || bar.lights[1]->activeSelf());
    Frames(60);
    EXPECT_EQ(bar.rotor[1]->localRotation(), start);
}

} // namespace
