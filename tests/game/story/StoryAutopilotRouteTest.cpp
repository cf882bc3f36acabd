#include "game/story/StoryAutopilotRoute.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/story/GoalVolume.h"
#include "tests/game/story/StoryTestScene.h"

namespace story_test {
namespace {

// A level with one goal volume, switched off until the level's content switches it on.
class StoryAutopilotRouteTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        Build(1);
        route_ = &manager_->gameObject().AddComponent<StoryAutopilotRoute>();
        route_->manager = manager_;
        GameObject& goal = GameObject::Create("Goal", Level(0).transform());
        goal.transform().SetPosition({10.0f, 0.0f, 40.0f});
        goal.SetActive(false);
        goal_ = &goal.AddComponent<GoalVolume>();
        goal_->onReached.AddListener([this] { ++reached_; });
        GameObject& car = GameObject::Create("Car");
        car.SetTag("Car");
        car_ = &car.AddComponent<BoxCollider>();
        Frames(1);
    }

    StoryAutopilotRoute* route_ = nullptr;
    GoalVolume* goal_ = nullptr;
    BoxCollider* car_ = nullptr;
    int reached_ = 0;
};

TEST_F(StoryAutopilotRouteTest, LeadsToTheActiveGoalUntilItIsReached) {
    EXPECT_FALSE(route_->NextAutopilotTarget().has_value()) << "no goal is on yet";
    goal_->gameObject().SetActive(true);
    ASSERT_TRUE(route_->NextAutopilotTarget().has_value());
    EXPECT_EQ(route_->NextAutopilotTarget()->z, 40.0f);
    goal_->OnTriggerEnter(*car_);
    goal_->OnTriggerEnter(*car_);
    EXPECT_EQ(reached_, 1) << "once per activation";
    EXPECT_FALSE(route_->NextAutopilotTarget().has_value());
}

TEST_F(StoryAutopilotRouteTest, WaitsWhileAPanelHoldsTimeAndAfterTheLevelEnds) {
    goal_->gameObject().SetActive(true);
    manager_->LevelTask();
    EXPECT_FALSE(route_->NextAutopilotTarget().has_value());
    manager_->HideLevelTask();
    EXPECT_TRUE(route_->NextAutopilotTarget().has_value());
    manager_->GameOver();
    EXPECT_FALSE(route_->NextAutopilotTarget().has_value());
}

TEST_F(StoryAutopilotRouteTest, AGoalIgnoresEverythingButTheCarAndThePlayer) {
    goal_->gameObject().SetActive(true);
    GameObject& racer = GameObject::Create("Racer");
    racer.SetTag("Racer");
    goal_->OnTriggerEnter(racer.AddComponent<BoxCollider>());
    EXPECT_EQ(reached_, 0);
}

} // namespace
} // namespace story_test
