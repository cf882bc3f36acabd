/*
 * Checks that a background chooser picks its tablet or phone picture from the screen's shape, and
 * that it measures only once in a run. The result is kept in static state, so managers enabled
 * later, even in another scene, apply it without measuring. The order matters in each test: set
 * the resolution, launch, then enable the chooser, which starts out inactive.
 */
#include "game/shell/BgImageManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineTest.h"

namespace {

// A full-screen background chooser on a canvas, with its two backgrounds below it.
void BuildBackground(Scene& scene) {
    GameObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& chooser = GameObject::Create("Background", canvas.transform());
    chooser.SetActive(false); // enabled by the test, once the screen size is set
    RectTransform& rect = chooser.AddComponent<RectTransform>();
    // Anchored to opposite corners with no extra size, the rectangle takes on the canvas's full
    // size, and that is what the manager's measured width and height are compared with.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.sizeDelta = {0, 0};
    BgImageManager& manager = chooser.AddComponent<BgImageManager>();
    manager.iphoneBg = GameObject::Create("PhoneBg", chooser.transform());
    manager.iPadBg = GameObject::Create("TabletBg", chooser.transform());
}

class BgImageManagerTest : public EngineTest {
protected:
    // Both scenes come from the same builder, so a test can move to "Second" and meet a fresh
    // manager there.
    void Launch() {
        engine().scenes().AddScene("First", BuildBackground);
        engine().scenes().AddScene("Second", BuildBackground);
        ASSERT_TRUE(engine().Launch());
    }
    // Looks the manager up in the active scene on each call, so after a scene change it returns
    // the new one. It relies on the chooser being the canvas's first child.
    BgImageManager& Manager() const {
        return *SceneManager::GetActiveScene()
                    .FindRoot("Canvas")
                    ->transform()
                    .GetChild(0)
                    .GetComponent<BgImageManager>();
    }
    void Enable() { Manager().gameObject().SetActive(true); }
    bool TabletShown() const { return Manager().iPadBg->activeSelf(); }
    bool PhoneShown() const { return Manager().iphoneBg->activeSelf(); }
    // Counts all error records in the log's history. The manager reports a matched tablet shape at
    // that level, so 0 also means that no such shape was reported.
    static int ErrorLines() {
        int count = 0;
        for (const LogRecord& record : Log::History()) {
            count += record.level == LogLevel::Error ? 1 : 0;
        }
        return count;
    }
};

// One screen size and what it should lead to: which background shows, and the ratio text expected
// in the log.
struct ShapeCase {
    const char* name;
    int width;
    int height;
    bool tablet;
    const char* logged; // "" for no line
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class BgShapeTest : public BgImageManagerTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(BgShapeTest, ChoosesTheTabletBackgroundOnlyNearFourThirdsOrThreeHalves) {
    const ShapeCase& c = GetParam();
    Screen::SetResolution(c.width, c.height);
    Launch();
    Enable();
    EXPECT_EQ(BgImageManager::isTabletOrIpad, c.tablet);
    EXPECT_EQ(TabletShown(), c.tablet);
    EXPECT_EQ(PhoneShown(), !c.tablet);
    EXPECT_FLOAT_EQ(Manager().screenWidth, static_cast<float>(c.width));
    EXPECT_FLOAT_EQ(Manager().screenHeight, static_cast<float>(c.height));
    EXPECT_EQ(BgImageManager::checkOnStart, 0);
    if (*c.logged != '\0') {
        ASSERT_EQ(ErrorLines(), 1);
        // The ratio has to be the newest record of any level, not just the only error.
        EXPECT_EQ(Log::History().back().message, c.logged);
    } else {
        EXPECT_EQ(ErrorLines(), 0);
    }
}

// The shape is judged by width over height: 1024 / 768 is 1.333 and 960 / 640 is 1.5, both
// tablets, while 1920 / 1080 is 1.778. At 1280 / 800 = 1.6 the distance from 1.5 is 0.1, which is
// already too far, so the phone picture shows.
INSTANTIATE_TEST_SUITE_P(Screens, BgShapeTest,
                         ::testing::Values(ShapeCase{"FourThirds", 1024, 768, true, "4:3"},
                                           ShapeCase{"ThreeHalves", 960, 640, true, "3:2"},
                                           ShapeCase{"Wide", 1920, 1080, false, ""},
                                           ShapeCase{"ExactlyATenthFromThreeHalves", 1280, 800, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BgImageManagerTest, MeasuresOncePerRunAndLaterManagersOnlyApplyTheResult) {
    Screen::SetResolution(1024, 768);
    Launch();
    Enable();
    ASSERT_TRUE(TabletShown());
    // Drops the line logged by the first measurement, so that the count of 0 further down shows
    // nobody measured again.
    Log::ClearHistory();

    Screen::SetResolution(1920, 1080); // a later, phone-shaped measurement would say otherwise
    // Switching the same manager off and on sends it through enabling a second time, now with a
    // screen that would give the other answer.
    Manager().gameObject().SetActive(false);
    Enable();
    EXPECT_TRUE(TabletShown());
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    Frames(1);
    Enable();
    EXPECT_TRUE(TabletShown()) << "the manager of a later scene applies the first result";
    EXPECT_FALSE(PhoneShown());
    EXPECT_FLOAT_EQ(Manager().screenWidth, 0.0f) << "and doesn't measure";
    EXPECT_EQ(ErrorLines(), 0);

    Restart(); // a new run measures again
    // If the earlier result outlived the restart, the tablet picture would show again despite this
    // wide screen.
    Screen::SetResolution(1920, 1080);
    Launch();
    Enable();
    EXPECT_FALSE(TabletShown());
    EXPECT_TRUE(PhoneShown());
}

} // namespace
