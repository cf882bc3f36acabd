/*
 * Takes a build list from JSON files on disk through to running scenes. Each test writes
 * build.json and its scene files into the fixture's folder, calls LoadList to fill the engine's
 * scene manager, then launches or loads by name and checks the live objects, the log and
 * SceneTestLamp::awakeCount. LoadList has to run before Launch, because the launched scene comes
 * from that list.
 */
#include "engine/sceneio/SceneCatalog.h"

#include "tests/engine/sceneio/SceneFileTest.h"

namespace {

class SceneCatalogTest : public SceneFileTest {
protected:
    // Builds a scene with one root object that carries one lamp, so each build raises awakeCount
    // by one. The names are pasted in unescaped and must not contain quotes or backslashes.
    static std::string Scene(const std::string& name, const std::string& objectName) {
        return R"({"scene": ")" + name + R"(", "objects": [{"name": ")" + objectName +
               R"(", "components": [{"type": "SceneTestLamp"}]}]})";
    }
    bool LoadList(std::string& error) { return SceneCatalog::LoadBuildList(dir(), engine().scenes(), error); }
};

TEST_F(SceneCatalogTest, TheBuildListOpensItsFirstSceneAtLaunch) {
    Write("build.json", R"({"scenes": ["Splash", "MainMenu"]})");
    Write("Splash.json", Scene("Splash", "Logo"));
    Write("MainMenu.json", Scene("MainMenu", "Menu"));
    std::string error;
    ASSERT_TRUE(LoadList(error)) << error;
    EXPECT_EQ(engine().scenes().BuildList(), (std::vector<std::string>{"Splash", "MainMenu"}));
    ASSERT_TRUE(engine().Launch()) << LastLog();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
    EXPECT_NE(Find<SceneTestLamp>("Logo"), nullptr);
    // The list says MainMenu, so this lower-case request also shows that the lookup ignores case.
    ASSERT_NE(SceneManager::LoadSceneAsync("mainmenu"), nullptr);
    Frames(1);
    EXPECT_NE(Find<SceneTestLamp>("Menu"), nullptr);
    EXPECT_EQ(GameObject::Find("Logo"), nullptr);
}

// The checked description is let go after its build: each queued load still builds, and so does
// a later one.
TEST_F(SceneCatalogTest, EveryLoadOfASceneBuildsItQueuedOrLater) {
    Write("build.json", R"({"scenes": ["Splash", "MainMenu"]})");
    Write("Splash.json", Scene("Splash", "Logo"));
    Write("MainMenu.json", Scene("MainMenu", "Menu"));
    std::string error;
    ASSERT_TRUE(LoadList(error)) << error;
    ASSERT_TRUE(engine().Launch()) << LastLog();
    ASSERT_NE(SceneManager::LoadSceneAsync("MainMenu"), nullptr);
    // The second request is made before any frame has run, so both loads are pending together.
    ASSERT_NE(SceneManager::LoadSceneAsync("MainMenu"), nullptr);
    Frames(4);
    EXPECT_EQ(SceneTestLamp::awakeCount, 3) << "the splash, then the menu twice";
    ASSERT_TRUE(SceneManager::LoadScene("MainMenu")) << LastLog();
    Frames(1);
    EXPECT_EQ(SceneTestLamp::awakeCount, 4);
    EXPECT_NE(Find<SceneTestLamp>("Menu"), nullptr);
}

TEST_F(SceneCatalogTest, AWrongBuildListAddsNoSceneAndSaysWhy) {
    // Only entry 0 is sound: entry 1 has no file, 2 is a path, 3 repeats entry 0 in another case
    // and 4 is a number. The list must still end up empty, so one bad entry keeps the good one out
    // too.
    Write("build.json", R"({"scenes": ["Splash", "Missing", "../Outside", "splash", 3]})");
    Write("Splash.json", Scene("Splash", "Logo"));
    std::string error;
    EXPECT_FALSE(LoadList(error));
    EXPECT_TRUE(engine().scenes().BuildList().empty());
    for (const char* piece :
         {"/scenes/1: scene Missing has no file", "/scenes/2: a scene name is a plain file name",
          "/scenes/3: scene splash is listed twice", "/scenes/4: a scene name"}) {
        EXPECT_NE(error.find(piece), std::string::npos) << piece << " in\n" << error;
    }
}

TEST_F(SceneCatalogTest, AFailedSceneIsNotOpenedAndTheCurrentOneStays) {
    Write("build.json", R"({"scenes": ["Garage", "Race"]})");
    Write("Garage.json", Scene("Garage", "Car"));
    const std::filesystem::path race = Write(
        "Race.json",
        R"({"objects": [{"name": "Track", "components": [{"type": "SceneTestLamp", "fields": {"lit": 1}}]}]})");
    std::string error;
    // Race.json already holds a number where lit needs a bool, yet the list loads: scene contents
    // are checked when a scene is opened, not here.
    ASSERT_TRUE(LoadList(error)) << error;
    ASSERT_TRUE(engine().Launch());
    SceneTestLamp* car = Find<SceneTestLamp>("Car");
    ASSERT_NE(car, nullptr);

    // Both kinds of load refuse at the call itself, by false and by null, so a caller need not
    // wait a frame to learn of the failure.
    EXPECT_FALSE(SceneManager::LoadScene("Race"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Race"), nullptr);
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Garage");
    // Comparing pointers rules out a rebuilt Garage with an equal-looking Car; awakeCount staying
    // at 1 backs this up.
    EXPECT_EQ(Find<SceneTestLamp>("Car"), car) << "the very same objects, untouched";
    EXPECT_EQ(SceneTestLamp::awakeCount, 1);
    EXPECT_TRUE(Logged("scene Race was not opened: " + race.string() +
                       ": /objects/0/components/0/fields/lit: object Track, field SceneTestLamp.lit: "
                       "expected true or false, got 1"))
        << LastLog();

    // The file is read again at each load, so the fix is picked up without a restart.
    Write(
        "Race.json",
        R"({"objects": [{"name": "Track", "components": [{"type": "SceneTestLamp", "fields": {"lit": true}}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Race")) << LastLog();
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Race");
    ASSERT_NE(Find<SceneTestLamp>("Track"), nullptr);
    EXPECT_TRUE(Find<SceneTestLamp>("Track")->lit);
}

} // namespace
