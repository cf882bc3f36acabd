/*
 * Loads a small village from a scene file, moves a tagged player in and out of two overlapping
 * trigger zones, and checks when their shared button shows and what a click on it does. Each test
 * starts with the scene launched and the player at x = -20, outside both zones. WalkTo lets
 * physics report entries and exits, Press clicks through the UI, and the objects switched on by
 * that click show whose action ran. The last tests switch zones off or destroy one, to see what
 * becomes of the button.
 */
#include "game/story/TriggerEvent.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/sceneio/JsonSceneSource.h"
#include "engine/ui/UiRaycaster.h"
#include "game/GameTypes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScratchPath.h"

#include <filesystem>
#include <fstream>

namespace {

// Two walk-in zones side by side that share one action button. The button's own scene binding
// counts its clicks by switching on "Clicked"; each zone opens its own door.
const std::string kScene = R"({ "scene": "Village", "objects": [
  { "id": "canvas", "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
    "children": [
      { "id": "action", "name": "ActionButton", "active": false,
        "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [200, 200] } }, { "type": "Image" },
          { "type": "Button", "fields": { "onClick": [
              { "target": { "ref": "clicked" }, "operation": "SetActive", "argument": true } ] } } ] } ] },
  { "id": "clicked", "name": "Clicked", "active": false },
  { "id": "doorA", "name": "DoorA", "active": false },
  { "id": "doorB", "name": "DoorB", "active": false },
  { "name": "ZoneA", "transform": { "position": [0, 0, 0] },
    "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [6, 1, 6] } },
      { "type": "TriggerEvent", "fields": { "actionbtn": { "ref": "action" }, "TriggerEvents": [
          { "target": { "ref": "doorA" }, "operation": "SetActive", "argument": true } ] } } ] },
  { "name": "ZoneB", "transform": { "position": [4, 0, 0] },
    "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [6, 1, 6] } },
      { "type": "TriggerEvent", "fields": { "actionbtn": { "ref": "action" }, "TriggerEvents": [
          { "target": { "ref": "doorB" }, "operation": "SetActive", "argument": true } ] } } ] },
  { "name": "Player", "tag": "Player", "transform": { "position": [-20, 0, 0] },
    "components": [ { "type": "Rigidbody", "fields": { "isKinematic": true } },
                    { "type": "BoxCollider", "fields": { "size": [1, 1, 1] } } ] }
] })";

class TriggerEventTest : public EngineTest {
protected:
    void SetUp() override {
        // The scene file names its components by type, so the game's types have to be registered
        // before Launch loads it.
        RegisterGameTypes();
        EngineTest::SetUp();
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the scene is read.
        std::ofstream(file_) << kScene;
        engine().scenes().AddScene("Village", std::make_unique<JsonSceneSource>("Village", file_));
        ASSERT_TRUE(engine().Launch());
        Frames(1);
    }
    void TearDown() override {
        // The engine goes down first, and only then is the file behind its scene source removed.
        EngineTest::TearDown();
        std::filesystem::remove(file_);
    }
    // Looks among the scene's roots first and then among the canvas's children, where the button
    // is. The name must exist in one of the two places, since the result is used unchecked.
    static GameObject& Find(const char* name) {
        if (GameObject* root = SceneManager::GetActiveScene().FindRoot(name)) {
            return *root;
        }
        return SceneManager::GetActiveScene().FindRoot("Canvas")->transform().Find(name)->gameObject();
    }
    /// The player walks to `x` and a few physics steps pass.
    void WalkTo(float x) {
        // Zone A spans x from -3 to 3, zone B from 1 to 7, and the player is 1 wide. At -2 the
        // player covers -2.5 to -1.5 and touches A only, at 2 both zones, at 6.5 B only, and at
        // -20 neither.
        Find("Player").transform().SetPosition({x, 0, 0});
        Frames(3);
    }
    GameObject& button() { return Find("ActionButton"); }
    // Clicks at the button's centre on the screen, as a finger would, so the button must be shown
    // and reachable there. The centre is used unchecked.
    void Press() { engine().GetService<UiRaycaster>().Click(*UiRaycaster::ScreenCenterOf(button())); }
    bool Shown(const char* name) { return Find(name).activeSelf(); }

    std::filesystem::path file_ = ScratchPath("sandline-zones", ".json");
};

TEST_F(TriggerEventTest, EnteringAZoneOffersTheButtonAndAPressActsOnceAndHidesIt) {
    EXPECT_FALSE(button().activeSelf());
    WalkTo(-2); // inside A only
    ASSERT_TRUE(button().activeSelf());
    Press();
    EXPECT_TRUE(Shown("DoorA"));
    EXPECT_FALSE(Shown("DoorB"));
    EXPECT_TRUE(Shown("Clicked")) << "the button's scene binding runs too";
    EXPECT_FALSE(button().activeSelf());
    // The player still stands in the zone for these frames; staying inside must not count as
    // another entry.
    Frames(10);
    EXPECT_FALSE(button().activeSelf()) << "shown again only on the next entry";

    // The door is closed again so that the second press has something to prove, and the player has
    // to leave before coming back counts as an entry.
    Find("DoorA").SetActive(false);
    WalkTo(-20);
    WalkTo(-2);
    ASSERT_TRUE(button().activeSelf());
    Press();
    EXPECT_TRUE(Shown("DoorA")) << "re-entering offers the action again";
}

TEST_F(TriggerEventTest, TheLastZoneEnteredOwnsTheSharedButtonAndLeavingEitherHidesIt) {
    WalkTo(-2); // A
    WalkTo(2);  // A and B: B entered last
    ASSERT_TRUE(button().activeSelf());
    // One listener after two entries: B's has replaced A's instead of joining it. With both
    // attached, one press would open both doors.
    EXPECT_EQ(button().GetComponent<Button>()->onClick.listenerCount(), 1u);
    Press();
    EXPECT_TRUE(Shown("DoorB"));
    EXPECT_FALSE(Shown("DoorA"));

    WalkTo(-20);
    // Coming straight from -20, the player enters both zones at once. Nothing is expected about
    // which one owns the button, only that it shows.
    WalkTo(2); // A and B again, entered in the same step
    ASSERT_TRUE(button().activeSelf());
    WalkTo(6.5f); // left A, still inside B
    EXPECT_FALSE(button().activeSelf());
    // listenerCount covers what the zones attach at run time, persistent what the scene file
    // binds. Leaving must clear the first and keep the second.
    EXPECT_EQ(button().GetComponent<Button>()->onClick.listenerCount(), 0u);
    EXPECT_EQ(button().GetComponent<Button>()->onClick.persistent.size(), 1u) << "scene bindings stay";
}

TEST_F(TriggerEventTest, SwitchingAZoneOffHidesItsButton) {
    WalkTo(-2);
    ASSERT_TRUE(button().activeSelf());
    // No exit is reported here, because the player has not moved. Disabling the zone has to hide
    // the button by itself.
    Find("ZoneA").GetComponent<TriggerEvent>()->SetEnabled(false);
    EXPECT_FALSE(button().activeSelf());
}

TEST_F(TriggerEventTest, ALevelSwitchedOffWithItsZoneAndButtonInsideLeavesBothOff) {
    GameObject& level = GameObject::Create("Level");
    auto& zone = GameObject::Create("Zone", level.transform()).AddComponent<TriggerEvent>();
    GameObject& ownButton = GameObject::Create("OwnButton", level.transform());
    zone.actionbtn = ownButton.AddComponent<Button>();
    level.SetActive(false);
    // activeSelf is the button's own flag, which switching off the parent alone would leave true.
    // False means the zone hid its button as the level went off, so the button does not pop up
    // when the level returns.
    EXPECT_FALSE(ownButton.activeSelf());
    level.SetActive(true);
    EXPECT_FALSE(ownButton.activeSelf()) << "shown again only on an entry";
}

TEST_F(TriggerEventTest, AZoneDestroyedWhileItOwnsTheButtonLeavesAHarmlessClick) {
    WalkTo(-2);
    ASSERT_TRUE(button().activeSelf());
    GameObject& zone = Find("ZoneA");
    // Disabling hides the button, so it is shown again by hand before the zone is destroyed. The
    // frame after that lets the destruction take effect, and the click must then reach the scene's
    // binding and nothing of the zone's.
    zone.GetComponent<TriggerEvent>()->SetEnabled(false);
    button().SetActive(true); // something else shows the button again
    Object::Destroy(zone);
    Frames(1);
    Press();
    EXPECT_FALSE(Shown("DoorA"));
    EXPECT_TRUE(Shown("Clicked"));
}

} // namespace
