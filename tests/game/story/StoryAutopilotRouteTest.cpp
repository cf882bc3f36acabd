/*
 * Checks what a story level's autopilot route answers when asked for its next step: a point for
 * the car, a point for the character on foot, or a button to press. The fixture builds a level,
 * puts the route beside the level manager and places two goals under the level, where the route
 * finds them without being given them. Tests then switch goals and buttons on or off, report
 * arrivals by calling a goal's trigger handler with a car or player collider, and ask again. An
 * answer depends on the goals, the buttons and the manager's state together.
 */
#include "game/story/StoryAutopilotRoute.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/story/AutopilotGoal.h"
#include "tests/game/story/StoryTestScene.h"

namespace story_test {
namespace {

// A level with a car goal and an on-foot goal, switched off until the level's content switches
// them on; the on-foot goal has an action button that shows while the character is there.
class StoryAutopilotRouteTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // Build has to come first: it creates manager_, which the route is attached to, and the
        // level that AddGoal hangs its goals under.
        Build(1);
        route_ = &manager_->gameObject().AddComponent<StoryAutopilotRoute>();
        route_->manager = manager_;
        okButton_ = &GameObject::Create("Ok");
        okButton_->AddComponent<Button>();
        // The three buttons start hidden, so the route has nothing to press until a test shows
        // one.
        okButton_->SetActive(false);
        skipButton_ = &GameObject::Create("Skip");
        skipButton_->AddComponent<Button>();
        skipButton_->SetActive(false);
        actionButton_ = &GameObject::Create("Action");
        actionButton_->AddComponent<Button>();
        actionButton_->SetActive(false);
        route_->presses.push_back(*okButton_);
        route_->skipButtons.push_back(*skipButton_);
        goal_ = &AddGoal("Goal", {10.0f, 0.0f, 40.0f}, false);
        walkGoal_ = &AddGoal("Door", {-3.0f, 0.0f, 8.0f}, true);
        // The action button belongs to the goal alone. It is in neither of the route's own lists,
        // so the route can only reach it through the goal.
        walkGoal_->press = *actionButton_;
        car_ = &Collider("Car");
        player_ = &Collider("Player");
        // Start runs on the frame after Build, so this frame lets the manager begin the level
        // before a test asks the route anything.
        Frames(1);
    }

    // The goal is switched off before it gets its marker, so it stays out of play until a test
    // activates it. walk decides whose goal it is: true for the character, false for the car.
    AutopilotGoal& AddGoal(const std::string& name, glm::vec3 at, bool walk) {
        GameObject& goal = GameObject::Create(name, Level(0).transform());
        goal.transform().SetPosition(at);
        goal.SetActive(false);
        AutopilotGoal& marker = goal.AddComponent<AutopilotGoal>();
        marker.walk = walk;
        return marker;
    }

    // The tag also serves as the object's name. It is what tells a goal who has arrived; positions
    // play no part, since the tests call OnTriggerEnter themselves.
    static BoxCollider& Collider(const std::string& tag) {
        GameObject& body = GameObject::Create(tag);
        body.SetTag(tag);
        return body.AddComponent<BoxCollider>();
    }

    StoryAutopilotRoute* route_ = nullptr;
    AutopilotGoal* goal_ = nullptr;
    AutopilotGoal* walkGoal_ = nullptr;
    GameObject* okButton_ = nullptr;
    GameObject* skipButton_ = nullptr;
    GameObject* actionButton_ = nullptr;
    BoxCollider* car_ = nullptr;
    BoxCollider* player_ = nullptr;
};

TEST_F(StoryAutopilotRouteTest, LeadsTheCarToTheActiveGoalUntilTheCarReachesIt) {
    EXPECT_FALSE(route_->NextAutopilotTarget().has_value()) << "no goal is on yet";
    goal_->gameObject().SetActive(true);
    ASSERT_TRUE(route_->NextAutopilotTarget().has_value());
    EXPECT_EQ(route_->NextAutopilotTarget()->z, 40.0f);
    goal_->OnTriggerEnter(*player_);
    EXPECT_TRUE(route_->NextAutopilotTarget().has_value()) << "a car goal is the car's";
    goal_->OnTriggerEnter(*car_);
    EXPECT_FALSE(route_->NextAutopilotTarget().has_value());
    // Switching the goal off and on clears the arrival, so a level can use the same goal again.
    goal_->gameObject().SetActive(false);
    goal_->gameObject().SetActive(true);
    EXPECT_TRUE(route_->NextAutopilotTarget().has_value()) << "switched on again, it is open again";
}

// Both goals are active at once, so the two depths tell the answers apart: 8 must come from the
// walk-in goal and 40 from the car's.
TEST_F(StoryAutopilotRouteTest, WalksTheCharacterToItsOwnGoalsOnly) {
    goal_->gameObject().SetActive(true);
    walkGoal_->gameObject().SetActive(true);
    ASSERT_TRUE(route_->NextAutopilotWalkTarget().has_value());
    EXPECT_EQ(route_->NextAutopilotWalkTarget()->z, 8.0f);
    EXPECT_EQ(route_->NextAutopilotTarget()->z, 40.0f);
    walkGoal_->OnTriggerEnter(*car_);
    EXPECT_TRUE(route_->NextAutopilotWalkTarget().has_value()) << "the car does not reach a walk-in goal";
    walkGoal_->OnTriggerEnter(*player_);
    EXPECT_FALSE(route_->NextAutopilotWalkTarget().has_value());
}

TEST_F(StoryAutopilotRouteTest, WaitsWhileAPanelHoldsTimeAndAfterTheLevelEnds) {
    goal_->gameObject().SetActive(true);
    walkGoal_->gameObject().SetActive(true);
    // Opening the task panel silences both targets although neither goal has been reached, and
    // hiding it brings them back. After GameOver the goals are still active and open, so only the
    // manager's state can explain the empty answers.
    manager_->LevelTask();
    EXPECT_FALSE(route_->NextAutopilotTarget().has_value());
    EXPECT_FALSE(route_->NextAutopilotWalkTarget().has_value());
    manager_->HideLevelTask();
    EXPECT_TRUE(route_->NextAutopilotTarget().has_value());
    manager_->GameOver();
    EXPECT_FALSE(route_->NextAutopilotTarget().has_value());
    EXPECT_FALSE(route_->NextAutopilotWalkTarget().has_value());
}

// The argument says whether skipping is allowed. A shown task button is offered either way and
// goes first; the skip button is offered only with true.
TEST_F(StoryAutopilotRouteTest, PressesTheShownTaskButtonAndSkipsOnlyWhenAsked) {
    EXPECT_EQ(route_->NextAutopilotPress(true), nullptr) << "nothing is shown";
    skipButton_->SetActive(true);
    EXPECT_EQ(route_->NextAutopilotPress(false), nullptr) << "a cutscene plays out";
    EXPECT_EQ(route_->NextAutopilotPress(true), skipButton_);
    okButton_->SetActive(true);
    EXPECT_EQ(route_->NextAutopilotPress(false), okButton_);
    EXPECT_EQ(route_->NextAutopilotPress(true), okButton_) << "the task comes before a skip";
    okButton_->GetComponent<Button>()->interactable = false;
    // The skip button is still shown here, but with false it must not step in for the disabled
    // task button.
    EXPECT_EQ(route_->NextAutopilotPress(false), nullptr) << "a button that takes no press is not offered";
}

// Two conditions must hold together: the character has entered the zone and the button is shown.
// The test takes away first one and then the other.
TEST_F(StoryAutopilotRouteTest, PressesAZonesActionButtonOnceTheCharacterIsThere) {
    walkGoal_->gameObject().SetActive(true);
    actionButton_->SetActive(true);
    EXPECT_EQ(route_->NextAutopilotPress(false), nullptr) << "not before the character is in the zone";
    walkGoal_->OnTriggerEnter(*player_);
    EXPECT_EQ(route_->NextAutopilotPress(false), actionButton_);
    actionButton_->SetActive(false);
    EXPECT_EQ(route_->NextAutopilotPress(false), nullptr);
}

TEST_F(StoryAutopilotRouteTest, PressesNothingOnceTheLevelIsWonOrLost) {
    // The button is shown and takes presses, which would be enough for an offer while the level
    // runs. Completing the activity is what withdraws it.
    okButton_->SetActive(true);
    manager_->ActivityCompleted(0.0f);
    EXPECT_EQ(route_->NextAutopilotPress(true), nullptr);
}

} // namespace
} // namespace story_test
