/*
 * Steps the loading screen and the splash screen frame by frame, at 60 frames a second, and checks
 * when they change scene. LoadScene shows the screen, runs its fill on real time and switches once
 * both the fill and the load are done and a further quarter second has passed. An empty or unknown
 * scene name ends with the screen hidden and the old scene still active. The splash holds its bar
 * at zero for three seconds before it follows the load of the main menu.
 */
#include "game/shell/LoadingScript.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/GameTypes.h"
#include "game/shell/Splash.h"
#include "tests/support/EngineTest.h"

#include <cstdint>
#include <ostream>

using Varek::Ui::LoadingScript;

namespace {

// Two scenes: "From" holds an inactive loading screen, "To" is where it leads.
class LoadingScriptTest : public EngineTest {
protected:
    // The game's types are registered and both scenes added before Launch, which opens "From". The
    // component can be fetched only after that, because the scene's builder creates it.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        engine().scenes().AddScene("From", [](Scene& scene) {
            GameObject& screen = scene.CreateRoot("LoadingScreen");
            screen.SetActive(false);
            GameObject& fill = GameObject::Create("Fill", screen.transform());
            Image& filler = fill.AddComponent<Image>();
            LoadingScript& loading = screen.AddComponent<LoadingScript>();
            loading.loadingFiller = &filler;
            // The expected times below build on this two-second fill.
            loading.loadingFillTime = 2.0f;
        });
        engine().scenes().AddScene("GamePlay", [](Scene& scene) { scene.CreateRoot("Arrived"); });
        ASSERT_TRUE(engine().Launch());
        loading_ = FindObjectOfTypeIncludingInactive();
    }
    LoadingScript* FindObjectOfTypeIncludingInactive() {
        // The screen starts inactive, so the lookup goes through the scene's roots by name.
        return SceneManager::GetActiveScene().FindRoot("LoadingScreen")->GetComponent<LoadingScript>();
    }
    // Frames from now until the active scene is `name`, or -1 within `limit` frames.
    int FramesUntilScene(const std::string& name, int limit = 1000) {
        // A frame runs before the first check, so the earliest possible answer is 1. The limit
        // turns a switch that doesn't come into -1 instead of an endless loop.
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (SceneManager::GetActiveScene().name() == name) {
                return frame;
            }
        }
        return -1;
    }
    LoadingScript* loading_ = nullptr;
};

struct TimingCase {
    const char* name;
    double loadSeconds;
    float timeScale;
    // The longer of fill and load, plus 0.25 s: max(2, 0.5) + 0.25 = 2.25 and max(2, 4) + 0.25 =
    // 4.25. The time scale plays no part.
    double expectedSeconds; // from the call to the switch
};

// GoogleTest finds this overload by argument lookup and shows the case's name instead of its raw
// bytes.
void PrintTo(const TimingCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadingTimingTest : public LoadingScriptTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(LoadingTimingTest, SwitchesOnceBothFillAndLoadAreDonePlusAQuarterSecond) {
    const TimingCase& c = GetParam();
    // Both settings are made before the call, so they hold for the whole transition.
    engine().scenes().SetMinimumLoadTime(c.loadSeconds);
    Time::SetTimeScale(c.timeScale);
    loading_->LoadScene("Gameplay"); // the menu's spelling reaches the scene called GamePlay
    EXPECT_TRUE(loading_->gameObject().activeSelf()) << "the screen shows from the call on";
    const int frames = FramesUntilScene("GamePlay");
    ASSERT_GT(frames, 0);
    // Three frames of tolerance: for 2.25 s, which is 135 frames, 132 to 138 pass.
    EXPECT_NEAR(frames / 60.0, c.expectedSeconds, 3.0 / 60.0) << frames << " frames";
}

INSTANTIATE_TEST_SUITE_P(Timings, LoadingTimingTest,
                         ::testing::Values(TimingCase{"FastLoad", 0.5, 1.0f, 2.25},
                                           TimingCase{"SlowLoad", 4.0, 1.0f, 4.25},
                                           TimingCase{"PausedGame", 0.5, 0.0f, 2.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingScriptTest, TheFillRunsOnRealTimeFromEmptyToFull) {
    // With game time stopped, only a fill that runs on unscaled time can move.
    Time::SetTimeScale(0);
    loading_->LoadScene("");
    Image* filler = loading_->loadingFiller.Get();
    EXPECT_FLOAT_EQ(filler->fillAmount, 0.0f);
    // 60 frames are 1 s of the 2 s fill, so half is expected; 65 more make about 2.08 s, past its
    // end.
    Frames(60);
    EXPECT_NEAR(filler->fillAmount, 0.5f, 0.05f);
    Frames(65);
    EXPECT_FLOAT_EQ(filler->fillAmount, 1.0f);
}

TEST_F(LoadingScriptTest, AnEmptySceneNamePlaysTheFillAndHidesAgain) {
    loading_->LoadScene("");
    // 125 frames end before the 135 that a real switch takes, so without a scene to open the
    // screen hides soon after the fill, with no quarter-second wait.
    Frames(125);
    EXPECT_FALSE(loading_->gameObject().activeSelf());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "From");
}

TEST_F(LoadingScriptTest, AnUnknownSceneLeavesTheGameWhereItWasAndHidesTheScreen) {
    loading_->LoadScene("Nowhere");
    // 200 frames are over 3.3 s, well past the point where a known scene would have opened.
    Frames(200);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "From");
    EXPECT_FALSE(loading_->gameObject().activeSelf());
}

TEST_F(LoadingScriptTest, ASecondCallDuringATransitionIsIgnored) {
    loading_->LoadScene("GamePlay");
    loading_->LoadScene("From");
    // The refused call must leave the first target untouched, and the first transition must still
    // complete.
    EXPECT_EQ(loading_->sceneToLoad, "GamePlay");
    EXPECT_TRUE(Logged("a scene change to GamePlay is already under way; From is not loaded as well"));
    EXPECT_GT(FramesUntilScene("GamePlay"), 0);
}

class SplashTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().scenes().AddScene("Splash", [](Scene& scene) {
            GameObject& bar = scene.CreateRoot("Bar");
            Slider& slider = bar.AddComponent<Slider>();
            scene.CreateRoot("Splash").AddComponent<Splash>().LoadingBar = &slider;
        });
        engine().scenes().AddScene("MainMenu", [](Scene& scene) { scene.CreateRoot("Menu"); });
        // A load of known length makes the bar's position at a given frame predictable.
        engine().scenes().SetMinimumLoadTime(1.0);
        ASSERT_TRUE(engine().Launch());
    }
};

TEST_F(SplashTest, TheBarHoldsForThreeSecondsThenFollowsTheLoadUntilTheMenuOpens) {
    Slider* bar = GameObject::Find("Bar")->GetComponent<Slider>();
    // 180 frames are the 3 s hold; 31 more are about half of the 1 s load, where the bar should
    // stand near 0.45 / 0.99 = 0.45.
    Frames(180);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    Frames(31);
    EXPECT_NEAR(bar->value(), 0.45f / 0.99f, 0.03f);
    int frames = 0;
    // The frame cap ends the loop when the menu doesn't open, and the checks after it then fail.
    while (SceneManager::GetActiveScene().name() != "MainMenu" && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_NEAR(180 + 31 + frames, 180 + 61, 3) << "3 s hold plus a 1 s load";
}

} // namespace
