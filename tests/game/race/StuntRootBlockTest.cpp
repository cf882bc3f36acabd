// The stunt root (the "stuntRoot" object of the gameplay scene) loaded
// as it is into a small gameplay scene that holds what it refers to: the loading screen with the
// id "loading", as in the real scene, the analytics facade and the ad manager.

#include "engine/audio/AudioClipCatalog.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/SceneManager.h"
#include "engine/sceneio/JsonSceneSource.h"
#include "game/race/SlowMotionGame.h"
#include "game/race/StuntAutopilotRoute.h"
#include "game/race/StuntCheckPoint.h"
#include "game/race/StuntCoin.h"
#include "game/race/StuntDestination.h"
#include "sdk/camrig/VirtualCamera.h"
#include "sdk/spline/RoadRibbon.h"
#include "sdk/vehicle/Autopilot.h"
#include "sdk/vehicle/CarAudio.h"
#include "tests/game/race/PropFootprint.h"
#include "tests/game/race/StuntRaceTestScene.h"
#include "tests/support/ScratchPath.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>

namespace {

using Varek::StuntCheckPoint;
using Varek::StuntCoin;
using Varek::StuntDestination;
using Varek::StuntModeManager;

// The block places the shipped prefabs; its scratch copy lives elsewhere.
std::filesystem::path ShippedPrefabs() {
    // The path starts from a directory fixed at build time, so the tests run from any working
    // directory.
    return std::filesystem::path(SANDLINE_TESTS_DIR) / ".." / "assets" / "prefabs";
}

// The stunt root exactly as the shipped gameplay scene holds it.
std::string ReadBlock() {
    const std::filesystem::path file =
        std::filesystem::path(SANDLINE_TESTS_DIR) / ".." / "assets" / "scenes" / "Gameplay.json";
    std::ifstream in(file);
    EXPECT_TRUE(in) << "cannot read " << file;
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    for (const nlohmann::json& object : scene.value("objects", nlohmann::json::array())) {
        // Objects without an id read as an empty string here and are passed over.
        if (object.value("id", "") == "stuntRoot") {
            return object.dump();
        }
    }
    // The failure is recorded without stopping, and the empty object returned keeps the scene text
    // around it well formed.
    ADD_FAILURE() << file << " has no object with the id stuntRoot";
    return "{}";
}

// Runs the shipped stunt root through the normal scene loader inside a throwaway scene. SetUp
// writes the scene file, Launch loads it and leaves the root inactive for checks on the data as
// stored, and Racing goes on to activate it and wait for the clock. Tests that need a different
// start, such as the first race with its intro, call Launch and activate the root themselves.
class StuntRootBlockTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRaceTestTypes();
        std::string clipError;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without its sounds.
        ASSERT_TRUE(
            AudioClipCatalog::Load(std::filesystem::path(SANDLINE_TESTS_DIR) / ".." / "assets" / "audio",
                                   engine().GetService<AudioClipLibrary>(), false, clipError))
            << clipError;
        sceneFile_ = ScratchPath("sandline-stunt-root", ".json");
        // The block is spliced in as the last array element, after the trailing comma of the
        // loading screen's entry. The stream is a temporary that closes at the end of this
        // statement, so the file is complete before Launch reads it.
        std::ofstream(sceneFile_) << R"({ "scene": "Gameplay", "objects": [
  { "name": "GAScript", "components": [ { "type": "GAScript" } ] },
  { "name": "AdsManager", "components": [ { "type": "AdsManager" } ] },
  { "id": "loading", "name": "LoadingScreen", "active": false, "components": [ { "type": "LoadingScript" } ] },
)" << ReadBlock() << "] }\n";
    }
    void TearDown() override {
        // The base class goes first, so the file outlives the engine that was given its path.
        EngineTest::TearDown();
        std::filesystem::remove(sceneFile_);
    }

    StuntModeManager& Launch() {
        std::string error;
        // A separate source is used for validation, so a broken block reports its own error text
        // before the engine tries to launch it.
        JsonSceneSource check("Gameplay", sceneFile_, ShippedPrefabs());
        EXPECT_TRUE(check.Validate(error)) << error;
        engine().scenes().AddScene(
            "Gameplay", std::make_unique<JsonSceneSource>("Gameplay", sceneFile_, ShippedPrefabs()));
        EXPECT_TRUE(engine().Launch());
        GameObject* root = SceneManager::GetActiveScene().FindRoot("StuntModeRoot");
        EXPECT_NE(root, nullptr);
        // The real mode manager is absent from this small scene, so each test that needs a running
        // race has to activate the root itself.
        EXPECT_FALSE(root->activeSelf()) << "the mode manager activates the root";
        return *root->GetComponent<StuntModeManager>();
    }

    /// Starts a later race with car `car` and runs it to the start of the clock.
    StuntModeManager& Racing(int car) {
        // The order matters: Launch leaves the root inactive, then the intro flag and the chosen
        // car are set, and only then does activation start the race with them. The car choice is a
        // static member, so it belongs to no single race object.
        StuntModeManager& race = Launch();
        Varek::SharedPref::SetFlag(Varek::SharedPref::StuntIntroDisplayed);
        StuntModeManager::selectedCar = car;
        race.gameObject().SetActive(true);
        // Stepping one frame at a time returns on the very frame the clock starts, so later
        // measurements begin at zero race time. The limit of 600 frames is 10 s, well beyond the
        // 4.1 s the start needs.
        for (int frame = 0; frame < 600 && !race.startTime; ++frame) {
            Frames(1);
        }
        EXPECT_TRUE(race.startTime);
        return race;
    }

    std::filesystem::path sceneFile_;
};

// Bounds for one car's run. The lead is ai / player - 1, so a player time of 60 s and an AI time
// of 66 s give 0.10, meaning the rival needed a tenth longer.
struct PaceCase {
    const char* name;
    int car;
    double minSeconds, maxSeconds; // the autopilot's drive to the destination
    double minLead, maxLead;       // the AI's time over the autopilot's, as a share
};

// The test framework prints a parameter through this operator, so a failing case shows its name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const PaceCase& c) {
    return out << c.name;
}

class StuntCoursePaceTest : public StuntRootBlockTest, public ::testing::WithParamInterface<PaceCase> {};

// The course is long enough for its 50 s finish: the slowest car on autopilot takes about a
// minute, and the rival keeps close enough behind to matter while a faster car beats it by more.
TEST_P(StuntCoursePaceTest, TheAutopilotArrivesFirstAndTheRivalAFewSecondsLater) {
    const PaceCase& c = GetParam();
    StuntModeManager& race = Racing(c.car);
    auto* route = race.GetComponent<Varek::StuntAutopilotRoute>();
    ASSERT_NE(route, nullptr);
    // The pilot asks the route for its next target through this callback, and a null answer means
    // there is nothing left to drive to. The lambda holds a plain pointer, so the route must
    // outlive the pilot.
    Autopilot pilot(*race.currentCarController, [route] { return route->NextAutopilotTarget(); });
    pilot.Engage();
    // Game time, as the race's own clock counts it (the ramps' slow motion stretches real time).
    const double start = Time::time();
    double player = 0.0;
    double ai = 0.0;
    // Zero stands for "not arrived yet", so each arrival is stamped once and the loop ends when
    // both are in. The cap is 12000 frames, or 200 s of real time, so a car that gets stuck fails
    // the test instead of hanging it.
    for (int frame = 1; frame <= 200 * 60 && (player == 0.0 || ai == 0.0); ++frame) {
        Frames(1);
        // Arrival takes both conditions: the checkpoint index has reached 8 and the route offers
        // no further target. A missing target earlier in the course therefore does not count as a
        // finish.
        if (player == 0.0 && race.nextCheckPoint == 8 && !route->NextAutopilotTarget()) {
            player = Time::time() - start;
        }
        if (ai == 0.0 && race.aiCar->reachedDestination()) {
            ai = Time::time() - start;
        }
    }
    // These are fatal because the share below divides by the player's time, which would be zero
    // for a car that never arrived.
    ASSERT_GT(player, 0.0) << "the autopilot never arrived";
    ASSERT_GT(ai, 0.0) << "the AI car never arrived";
    EXPECT_GE(player, c.minSeconds);
    EXPECT_LE(player, c.maxSeconds);
    EXPECT_GE(ai / player - 1.0, c.minLead) << "player " << player << " s, AI " << ai << " s";
    EXPECT_LE(ai / player - 1.0, c.maxLead) << "player " << player << " s, AI " << ai << " s";
    // Read after the rival has arrived as well, so this also shows that its later finish does not
    // replace the result.
    EXPECT_EQ(race.winLossText->text(), "You Won!");
}

// For the slowest car a 60 s run allows the rival 63 to 72 s. For the fastest a 50 s run allows
// 57.5 to 80 s, a wider band that starts further back.
INSTANTIATE_TEST_SUITE_P(Cars, StuntCoursePaceTest,
                         ::testing::Values(PaceCase{"SlowestCar", 0, 54.0, 66.0, 0.05, 0.20},
                                           PaceCase{"FastestCar", 6, 45.0, 60.0, 0.15, 0.60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StuntRootBlockTest, TheRivalSteersRoundAPlayersCarParkedOnItsLine) {
    StuntModeManager& race = Racing(0);
    GameObject& parked = *race.currentSelectedCar;
    // The spot is 60 units along +x from where the rival stands when the clock starts. The
    // player's car is moved there and never driven, so the rival has to go round it and then wins.
    const glm::vec3 onTheLine = race.aiCar->transform().position() + glm::vec3(60, 0, 0);
    parked.transform().SetPosition(onTheLine);
    parked.transform().SetEulerAngles({0, 0, 0});
    // The limit is 9000 frames, or 150 s, which leaves room for the detour.
    for (int frame = 0; frame < 150 * 60 && !race.aiCar->reachedDestination(); ++frame) {
        Frames(1);
    }
    EXPECT_TRUE(race.aiCar->reachedDestination());
    EXPECT_TRUE(race.aiWon);
    // The distance covers all three axes, so a car that was lifted or dropped counts as moved too.
    EXPECT_LT(glm::length(parked.transform().position() - onTheLine), 0.3f) << "the parked car was pushed";
}

TEST_F(StuntRootBlockTest, TheDrivenCarSoundsItsEngineAndTheOthersStaySilent) {
    StuntModeManager& race = Racing(2);
    // Half a second passes so the sounds are judged in a running race and not on its first frame.
    Frames(30);
    for (std::size_t i = 0; i < race.carsToUse.size(); ++i) {
        const CarAudio* audio =
            race.carsToUse[i]->transform().Find("Sounds")->gameObject().GetComponent<CarAudio>();
        ASSERT_NE(audio, nullptr) << race.carsToUse[i]->Name();
        // The source and clip are required on every car, so a silent car is known to be silent by
        // choice and not because its sound was never wired.
        ASSERT_TRUE(audio->engineSource && audio->engineClip);
        EXPECT_EQ(audio->engineSource->isPlaying(), i == 2u) << race.carsToUse[i]->Name();
    }
}

TEST_F(StuntRootBlockTest, LoadsWithEveryReferenceSetAndTheCourseComplete) {
    StuntModeManager& race = Launch();
    // One combined check: a failure says that some reference is unset, but not which one.
    EXPECT_TRUE(race.aiCar && race.drivingControlsCanvas && race.carCamera && race.introCamBrain &&
                race.timerTxt && race.checkPointsTxt && race.earnedCoinsAmountTxt && race.reward2xBtn &&
                race.gameEndTrigger && race.pausePanel && race.levelcompletePanel && race.levelFailPanel &&
                race.newModeArivalScreen && race.loadingPanel && race.screen321 && race.text321 &&
                race.winLossScreen && race.winLossText);
    EXPECT_EQ(race.loadingPanel->gameObject().Name(), "LoadingScreen");
    // Fatal, since a shorter list would leave the course incomplete; the loop then checks each
    // checkpoint, however many there are.
    ASSERT_GE(race.checkPoints.size(), 8u);
    for (const Ref<GameObject>& checkpoint : race.checkPoints) {
        ASSERT_TRUE(checkpoint);
        EXPECT_FALSE(checkpoint->activeSelf()) << checkpoint->Name();
        ASSERT_NE(checkpoint->GetComponent<StuntCheckPoint>(), nullptr) << checkpoint->Name();
        // Comparing addresses shows that the back reference was resolved to this very manager and
        // not merely to some object.
        EXPECT_EQ(checkpoint->GetComponent<StuntCheckPoint>()->manager.Get(), &race);
    }
    EXPECT_FALSE(race.gameEndTrigger->activeSelf());
    ASSERT_NE(race.gameEndTrigger->GetComponent<StuntDestination>(), nullptr);
    EXPECT_EQ(race.gameEndTrigger->GetComponent<StuntDestination>()->manager.Get(), &race);
    std::vector<StuntCoin*> coins;
    // Only direct children of the group are looked at, and those without a coin component are
    // passed over, so other objects may sit beside the coins.
    for (const auto& child : race.gameObject().transform().Find("Coins")->gameObject().children()) {
        if (StuntCoin* coin = child->GetComponent<StuntCoin>()) {
            EXPECT_EQ(coin->manager.Get(), &race);
            coins.push_back(coin);
        }
    }
    EXPECT_GE(coins.size(), 30u);
    EXPECT_EQ(race.carsSpawnPoints.size(), 4u);
    // With two or three cameras in each of three shots, the intro has between 6 and 9 cameras in
    // all.
    ASSERT_EQ(race.introCamSequences.size(), 3u);
    for (const Ref<GameObject>& shot : race.introCamSequences) {
        EXPECT_GE(shot->children().size(), 2u);
        EXPECT_LE(shot->children().size(), 3u);
        for (const auto& camera : shot->children()) {
            EXPECT_NE(camera->GetComponent<VirtualCamera>(), nullptr) << camera->Name();
        }
    }
    EXPECT_FALSE(race.aiCar->enabled());
    ASSERT_FALSE(race.aiCar->waypoints.empty());
    // The positions are compared exactly, so moving the destination means moving the last waypoint
    // by the same amount.
    EXPECT_EQ(race.aiCar->waypoints.back()->position(), race.gameEndTrigger->transform().position())
        << "the AI car's route ends at the destination";
}

TEST_F(StuntRootBlockTest, TheSevenCarsFollowTheGaragesOrderEachWithItsOwnHandling) {
    StuntModeManager& race = Launch();
    // A car is chosen by its index in carsToUse, so reordering the list would hand the player a
    // different car from the one picked.
    const char* garageOrder[] = {"HatchCar", "PickupCar", "MuscleCar", "RallyCar",
                                 "BuggyCar", "CoupeCar",  "SuperCar"};
    ASSERT_EQ(race.carsToUse.size(), 7u);
    // The set drops duplicates, so it reaches seven entries only if no two cars share all four
    // values; cars may still have some values in common.
    std::set<std::tuple<float, float, float, float>> handling;
    // The starting value lies far above any car's speed, so the first car always replaces it.
    float slowest = 1e9f;
    for (std::size_t i = 0; i < 7; ++i) {
        GameObject& car = *race.carsToUse[i];
        EXPECT_EQ(car.Name(), garageOrder[i]);
        EXPECT_EQ(car.tag(), "Car");
        EXPECT_FALSE(car.activeSelf());
        const CarController* controller = car.GetComponent<CarController>();
        ASSERT_NE(controller, nullptr) << car.Name();
        EXPECT_TRUE(controller->usePlayerInput);
        handling.insert(
            {controller->maxSpeed, controller->acceleration, controller->grip, controller->turnRate});
        slowest = std::min(slowest, controller->maxSpeed);
    }
    EXPECT_EQ(handling.size(), 7u);
    // Both sides come from the same stored number, so exact equality holds. Another car tying with
    // car 0 would still pass.
    EXPECT_EQ(race.carsToUse[0]->GetComponent<CarController>()->maxSpeed, slowest) << "car 0 is the slowest";
}

TEST_F(StuntRootBlockTest, TheFirstRaceIntroLastsFiveSecondsPlusOnePerCameraAndTwoPerShot) {
    StuntModeManager& race = Launch();
    int cameras = 0;
    for (const Ref<GameObject>& shot : race.introCamSequences) {
        cameras += static_cast<int>(shot->children().size());
    }
    // The length is worked out from the loaded shots, so adding a camera to the scene does not
    // break the test. Three shots with 7 cameras in total give 5 + 7 + 6 = 18 s.
    const double intro = 5.0 + cameras + 2.0 * static_cast<double>(race.introCamSequences.size());
    race.gameObject().SetActive(true);
    // Samples 0.05 s before the expected end, then six frames later, 0.05 s after it. For an 18 s
    // intro that is frame 1077 and frame 1083, so the hand-over must fall between them. Rounding
    // keeps a product such as 1076.9999 from losing a frame.
    Frames(static_cast<int>(std::lround((intro - 0.05) * 60)));
    EXPECT_FALSE(race.currentSelectedCar);
    EXPECT_TRUE(race.introCamBrain->activeSelf());
    Frames(6);
    EXPECT_TRUE(race.currentSelectedCar);
    EXPECT_TRUE(race.carCamera->activeSelf());
    EXPECT_FALSE(race.introCamBrain->activeSelf());
    EXPECT_TRUE(Varek::SharedPref::IsFlagSet(Varek::SharedPref::StuntIntroDisplayed));
}

TEST_F(StuntRootBlockTest, TheJumpRampsSlowTheGameForTheDrivenCar) {
    StuntModeManager& race = Launch();
    Varek::SharedPref::SetFlag(Varek::SharedPref::StuntIntroDisplayed);
    race.gameObject().SetActive(true);
    // Ten frames are about 0.17 s, past the 0.1 s after which the car is spawned; before that
    // there would be no current car to use below.
    Frames(10);
    GameObject* ramps = &race.gameObject().transform().Find("JumpRamps")->gameObject();
    ASSERT_FALSE(ramps->children().empty());
    Varek::SlowMotionGame* ramp = ramps->children()[0]->GetComponent<Varek::SlowMotionGame>();
    ASSERT_NE(ramp, nullptr);
    // The car is given its speed by hand and the trigger is called directly, so the test depends
    // neither on driving the course nor on the physics step finding the contact.
    race.currentCarController->rigidbody()->velocity = {0, 0, 20};
    ramp->OnTriggerEnter(*race.currentSelectedCar->GetComponent<Collider>());
    // A quarter has an exact float value, so plain equality is enough.
    EXPECT_EQ(Time::timeScale(), 0.25f);
}

// The props stand beside the road, never on it (nor their shadows), so the racing lines of the
// rival and the autopilot stay clear; and each one is solid, so a car that leaves the road meets it.
TEST_F(StuntRootBlockTest, EveryPropStandsClearOfTheRoadAndIsSolid) {
    constexpr float kMargin = 3.0f; // metres of sand between the road's edge and any prop
    StuntModeManager& race = Launch();
    Transform* road = race.transform().Find("Course/Road");
    Transform* scenery = race.transform().Find("Course/Scenery");
    ASSERT_NE(road, nullptr);
    ASSERT_NE(scenery, nullptr);
    RoadRibbon* ribbon = road->gameObject().GetComponent<RoadRibbon>();
    ASSERT_NE(ribbon, nullptr);
    // A ribbon with few sections would give a coarse centre line and make the distances below
    // unreliable.
    ASSERT_GT(ribbon->sections().size(), 100u);
    // The centre line is worked out once and shared by all props, since the road does not change
    // during the test.
    const std::vector<glm::vec2> centre = race_test::CentreLine(*ribbon);
    int props = 0;
    for (const auto& group : scenery->gameObject().children()) {
        for (const auto& prop : group->children()) {
            ++props;
            Collider* solid = prop->GetComponent<Collider>();
            EXPECT_TRUE(solid != nullptr && !solid->isTrigger())
                << group->Name() << "/" << prop->Name() << " is not solid";
            // A prop can contribute several footprints, all of which are measured together. An
            // empty list is fatal, because there would be nothing to measure.
            std::vector<race_test::Footprint> footprint;
            race_test::CollectFootprints(*prop, footprint);
            ASSERT_FALSE(footprint.empty()) << prop->Name();
            // Half the road's width is passed in so that the result counts from the edge: on a
            // road 10 m wide, a prop 9 m from the centre line has 4 m of clearance.
            const float clearance =
                race_test::Clearance(footprint, centre, ribbon->closed(), ribbon->width * 0.5f);
            EXPECT_GE(clearance, kMargin) << group->Name() << "/" << prop->Name() << " reaches within "
                                          << clearance << " m of the road's edge";
        }
    }
    // Guards the loop itself: with the scenery group empty, every check above would pass without
    // looking at anything.
    EXPECT_GE(props, 50) << "the course is dressed with its props";
}

} // namespace
