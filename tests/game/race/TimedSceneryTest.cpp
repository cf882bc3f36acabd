// Each shipped timed level, loaded alone from its prefab: its props stand beside the road, never
// on it (nor their shadows), and clear of the lanes its traffic and its police patrol drive, so
// no car meets a palm on its way; and each one is solid, so a car that leaves the road does.

#include "engine/audio/AudioClipCatalog.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/SceneManager.h"
#include "engine/sceneio/JsonSceneSource.h"
#include "sdk/spline/SplinePath.h"
#include "sdk/vehicle/AICarController.h"
#include "tests/game/race/PropFootprint.h"
#include "tests/game/race/RaceTestTypes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScratchPath.h"

#include <fstream>
#include <string>

namespace {

using race_test::Footprint;

constexpr float kRoadMargin = 3.0f; // metres of sand between the road's edge and any prop
constexpr float kLaneMargin = 5.0f; // metres from the line a traffic or police car drives

struct Lane {
    std::string name;
    std::vector<glm::vec2> line;
};

// The lines the level's other cars drive: each traffic path and each patrol's route from where it starts.
std::vector<Lane> DrivenLanes(const GameObject& object) {
    std::vector<Lane> lanes;
    if (SplinePath* path = object.GetComponent<SplinePath>(); path != nullptr && object.Name() != "Road") {
        Lane lane{object.Name(), {}};
        for (float at = 0.0f; at <= path->length(); at += 2.0f) {
            const glm::vec3 p = path->PointAt(at);
            lane.line.emplace_back(p.x, p.z);
        }
        lanes.push_back(std::move(lane));
    }
    if (const AICarController* patrol = object.GetComponent<AICarController>()) {
        const glm::vec3 start = object.transform().position();
        Lane lane{object.Name(), {{start.x, start.z}}};
        for (const Ref<Transform>& waypoint : patrol->waypoints) {
            lane.line.emplace_back(waypoint->position().x, waypoint->position().z);
        }
        lanes.push_back(std::move(lane));
    }
    for (const auto& child : object.children()) {
        for (Lane& lane : DrivenLanes(*child)) {
            lanes.push_back(std::move(lane));
        }
    }
    return lanes;
}

// A prop is the first object down a group that draws or collides; the objects above it only group.
void CollectProps(const GameObject& object, std::vector<const GameObject*>& out) {
    if (object.GetComponent<ShapeRenderer>() != nullptr || object.GetComponent<Collider>() != nullptr) {
        out.push_back(&object);
        return;
    }
    for (const auto& child : object.children()) {
        CollectProps(*child, out);
    }
}

class TimedSceneryTest : public EngineTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRaceTestTypes();
        std::string clipError;
        ASSERT_TRUE(
            AudioClipCatalog::Load(std::filesystem::path(SANDLINE_TESTS_DIR) / ".." / "assets" / "audio",
                                   engine().GetService<AudioClipLibrary>(), false, clipError))
            << clipError;
        sceneFile_ = ScratchPath("sandline-timed-scenery", ".json");
        std::ofstream(sceneFile_) << R"({ "scene": "Gameplay", "objects": [ { "prefab": "timed/levels/Level)"
                                  << GetParam() << R"(" } ] })";
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove(sceneFile_);
    }

    GameObject* Load() {
        const std::filesystem::path prefabs =
            std::filesystem::path(SANDLINE_TESTS_DIR) / ".." / "assets" / "prefabs";
        std::string error;
        JsonSceneSource check("Gameplay", sceneFile_, prefabs);
        EXPECT_TRUE(check.Validate(error)) << error;
        engine().scenes().AddScene("Gameplay",
                                   std::make_unique<JsonSceneSource>("Gameplay", sceneFile_, prefabs));
        EXPECT_TRUE(engine().Launch());
        return SceneManager::GetActiveScene().FindRoot("Level" + std::to_string(GetParam()));
    }

    std::filesystem::path sceneFile_;
};

TEST_P(TimedSceneryTest, EveryPropStandsClearOfTheRoadAndTheDrivenLanesAndIsSolid) {
    GameObject* level = Load();
    ASSERT_NE(level, nullptr);
    Transform* road = level->transform().Find("Road");
    Transform* scenery = level->transform().Find("Scenery");
    ASSERT_NE(road, nullptr);
    ASSERT_NE(scenery, nullptr);
    RoadRibbon* ribbon = road->gameObject().GetComponent<RoadRibbon>();
    ASSERT_NE(ribbon, nullptr);
    ASSERT_GT(ribbon->sections().size(), 100u);
    const std::vector<glm::vec2> centre = race_test::CentreLine(*ribbon);
    const std::vector<Lane> lanes = DrivenLanes(*level);
    std::vector<const GameObject*> props;
    CollectProps(scenery->gameObject(), props);
    for (const GameObject* prop : props) {
        const std::string name = prop->transform().parent()->gameObject().Name() + "/" + prop->Name();
        const Collider* solid = prop->GetComponent<Collider>();
        EXPECT_TRUE(solid != nullptr && !solid->isTrigger()) << name << " is not solid";
        std::vector<Footprint> footprint;
        race_test::CollectFootprints(*prop, footprint);
        ASSERT_FALSE(footprint.empty()) << name;
        const float clearance =
            race_test::Clearance(footprint, centre, ribbon->closed(), ribbon->width * 0.5f);
        EXPECT_GE(clearance, kRoadMargin)
            << name << " reaches within " << clearance << " m of the road's edge";
        for (const Lane& lane : lanes) {
            const float fromLane = race_test::Clearance(footprint, lane.line, false, 0.0f);
            EXPECT_GE(fromLane, kLaneMargin) << name << " stands " << fromLane << " m from " << lane.name;
        }
    }
    EXPECT_GE(props.size(), 40u) << "the road is dressed with its props";
}

INSTANTIATE_TEST_SUITE_P(Levels, TimedSceneryTest, ::testing::Range(0, 6),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
