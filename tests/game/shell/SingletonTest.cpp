/*
 * Exercises two singleton flavours inside a running engine: TestService creates itself when it is
 * read without an instance, while PerSceneThing hands back a pointer that can be null. The fixture
 * registers two scenes and launches; the tests then read Instance(), load "Two" or destroy
 * objects, stepping frames so that loads can finish. Results are judged by object identity, object
 * names and exact lines in the log history.
 */
#include "game/shell/Singleton.h"

#include "engine/core/SceneManager.h"
#include "game/shell/SingletonDontDestroy.h"
#include "tests/support/EngineTest.h"

#include <algorithm>

namespace Varek::Utils {
class TestService : public SingletonDontDestroy<TestService> {};
} // namespace Varek::Utils

class PerSceneThing : public Varek::Utils::Singleton<PerSceneThing> {};

namespace {

using Varek::Utils::TestService;

class SingletonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().scenes().AddScene("One", [](Scene&) {});
        // "Two" brings its own TestService. Loaded after Instance() was read, it is a duplicate;
        // loaded before any read, it becomes the instance. The tests rely on the launch opening
        // the empty "One".
        engine().scenes().AddScene(
            "Two", [](Scene& scene) { scene.CreateRoot("SceneCopy").AddComponent<TestService>(); });
        ASSERT_TRUE(engine().Launch());
    }
    static int CountLogged(const std::string& text) {
        return static_cast<int>(std::count_if(Log::History().begin(), Log::History().end(),
                                              [&](const LogRecord& r) { return r.message == text; }));
    }
};

TEST_F(SingletonTest, AMissingInstanceIsCreatedOnceWithItsErrorLine) {
    TestService& first = TestService::Instance();
    TestService& second = TestService::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.gameObject().Name(), "TestService");
    EXPECT_EQ(CountLogged(
                  "Singleton<Varek.Utils.TestService> instance not found in the scene. Creating a new one."),
              1);
    // The error has to be the newest record, so the second read added nothing after it.
    EXPECT_EQ(Log::History().back().level, LogLevel::Error);
}

TEST_F(SingletonTest, TheFirstInstanceSurvivesLoadsAndLaterCopiesRemoveTheirObject) {
    TestService& kept = TestService::Instance();
    SceneManager::LoadSceneAsync("Two");
    // One frame is enough for the load, as the next test shows; the second gives the copy's object
    // time to go.
    Frames(2);
    EXPECT_EQ(&TestService::Instance(), &kept);
    EXPECT_EQ(GameObject::Find("SceneCopy"), nullptr);
}

TEST_F(SingletonTest, AnInstanceInTheSceneIsFoundWithoutCreating) {
    SceneManager::LoadSceneAsync("Two");
    Frames(1);
    EXPECT_EQ(TestService::Instance().gameObject().Name(), "SceneCopy");
    EXPECT_EQ(CountLogged(
                  "Singleton<Varek.Utils.TestService> instance not found in the scene. Creating a new one."),
              0);
}

TEST_F(SingletonTest, DestroyingTheInstanceClearsItAndTheNextReadCreatesAgain) {
    TestService& doomed = TestService::Instance();
    GameObject& stranger = GameObject::Create("Stranger");
    // The object has to be off before the component is added, otherwise the component would wake.
    stranger.SetActive(false);
    stranger.AddComponent<TestService>(); // never woke, never registered
    Object::Destroy(stranger);
    Frames(1);
    EXPECT_TRUE(TestService::HasInstance()) << "destroying a non-registered copy changes nothing";
    Object::Destroy(doomed.gameObject());
    // Read before another frame runs: the Destroy call itself must clear the registration, not the
    // later removal of the object.
    EXPECT_FALSE(TestService::HasInstance());
    Frames(1);
    EXPECT_EQ(TestService::Instance().gameObject().Name(), "TestService");
}

TEST_F(SingletonTest, ThePerSceneSingletonNeverCreatesAndLogsOnEveryMiss) {
    EXPECT_EQ(PerSceneThing::Instance(), nullptr);
    EXPECT_EQ(PerSceneThing::Instance(), nullptr);
    EXPECT_EQ(
        CountLogged("Singleton<PerSceneThing> instance not found in the scene; no instance of it exists."),
        2);
    PerSceneThing& placed = GameObject::Create("Placed").AddComponent<PerSceneThing>();
    EXPECT_EQ(PerSceneThing::Instance(), &placed);
}

} // namespace
