/*
 * Checks loading scenes by name: when the switch happens, how progress is reported, and which
 * requests are refused. The fixture registers three scenes and launches the engine, which opens
 * the first. A load then advances only as frames are run, so tests request it, call Frames and
 * look at the operation and the active scene. A refused request gives a null operation, leaves the
 * current scene open and puts the reason in the log.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

#include <memory>

namespace {

class Marker : public Component {};

class SceneLoadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Names the root after its scene, as in "SplashRoot", so that finding an object by name
        // shows which scene's objects exist.
        auto build = [](Scene& scene) { scene.CreateRoot(scene.name() + "Root").AddComponent<Marker>(); };
        engine().scenes().AddScene("Splash", build);
        engine().scenes().AddScene("MainMenu", build);
        engine().scenes().AddScene("Gameplay", build);
        ASSERT_TRUE(engine().Launch());
    }
    static std::string Active() { return SceneManager::GetActiveScene().name(); }
};

TEST_F(SceneLoadTest, TheFirstSceneOfTheBuildListOpensAtLaunch) {
    EXPECT_EQ(Active(), "Splash");
    EXPECT_NE(GameObject::Find("SplashRoot"), nullptr);
}

TEST_F(SceneLoadTest, NamesMatchWithoutRegardToCase) {
    auto operation = SceneManager::LoadSceneAsync("GamePlay");
    ASSERT_NE(operation, nullptr);
    Frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(Active(), "Gameplay");
}

TEST_F(SceneLoadTest, AHeldSwitchStopsProgressAtNinetyPercentUntilAllowed) {
    engine().scenes().SetMinimumLoadTime(1.0);
    auto operation = SceneManager::LoadSceneAsync("MainMenu");
    ASSERT_NE(operation, nullptr);
    // Set before any frame runs, since the switch could otherwise happen as soon as the load is
    // done.
    operation->allowSceneActivation = false;
    EXPECT_TRUE(SceneManager::GetSceneByName("mainmenu").IsValid()) << "a loading scene can be looked up";
    Frames(31);
    // Time counts from the first frame after the request, so 31 frames measure 30/60 = 0.5 s of
    // the 1 s minimum. The loading part fills 0.9 of the scale: 0.5 * 0.9 = 0.45. One frame is
    // worth 0.015, so the tolerance catches a count that is off by one.
    EXPECT_NEAR(operation->progress(), 0.45f, 0.01f);
    Frames(300);
    // 300 more frames are 5 s, far beyond the minimum, so only the held switch keeps progress
    // here.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(Active(), "Splash");
    operation->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(Active(), "MainMenu");
    EXPECT_EQ(GameObject::Find("SplashRoot"), nullptr);
}

TEST_F(SceneLoadTest, LoadTimeIsMeasuredInRealTimeEvenAtTimeScaleZero) {
    engine().scenes().SetMinimumLoadTime(2.0);
    Time::SetTimeScale(0);
    auto operation = SceneManager::LoadSceneAsync("MainMenu");
    // 120 frames would be the full 2 s, but the first one only starts the count, so one more is
    // needed.
    Frames(120);
    EXPECT_FALSE(operation->isDone());
    Frames(1);
    EXPECT_TRUE(operation->isDone());
}

TEST_F(SceneLoadTest, AnUnknownSceneIsRefusedAndTheCurrentSceneStays) {
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_FALSE(SceneManager::GetSceneByName("Nowhere").IsValid());
    Frames(2);
    EXPECT_EQ(Active(), "Splash");
    EXPECT_TRUE(Logged("'Nowhere' is not in the build list"));
}

class FailingSource : public SceneSource {
public:
    bool Validate(std::string& error) override {
        error = "broken.json: /objects/0: unknown component type Blob";
        return false;
    }
    // Validation must come first and its failure must end the request. Reaching this method at all
    // fails the test.
    void Build(Scene&) override { FAIL() << "an invalid scene must never be built"; }
};

TEST_F(SceneLoadTest, ASceneThatFailsValidationIsNotOpened) {
    engine().scenes().AddScene("Broken", std::make_unique<FailingSource>());
    EXPECT_EQ(SceneManager::LoadSceneAsync("Broken"), nullptr);
    Frames(1);
    EXPECT_EQ(Active(), "Splash");
    EXPECT_TRUE(Logged("unknown component type Blob"));
}

TEST_F(SceneLoadTest, ObjectsOfTheNewSceneAwakeOnlyOnceTheWholeSceneIsBuilt) {
    // Static because a member function of a local class cannot use the automatic variables of the
    // function around it.
    static bool sawSibling = false;
    class Looker : public Component {
    protected:
        void Awake() override { sawSibling = GameObject::Find("Second") != nullptr; }
    };
    engine().scenes().AddScene("Pair", [](Scene& scene) {
        // The second root does not exist yet at this point. If Awake ran inside AddComponent, as
        // it does on an active object outside a scene build, the search would find nothing.
        scene.CreateRoot("First").AddComponent<Looker>();
        scene.CreateRoot("Second");
    });
    SceneManager::LoadSceneAsync("Pair");
    Frames(1);
    EXPECT_TRUE(sawSibling);
}

} // namespace
