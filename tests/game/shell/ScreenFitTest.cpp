// Every control and text of the shipped menus and race screens stays on screen, from 4:3 to 21:9,
// with each screen's panels open in turn (a panel closed at launch is checked as opened), every
// text fits its box: its lines, wrapped as it wraps them, fit its width and height, and none of
// them lies under the small banner at the top of the screen, which the ads draw over everything.

#include "app/runner/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#ifdef SANDLINE_HAS_FRONTEND
#include "frontend/ui/AdOverlayLayout.h"
#endif
#include "game/shell/GameModes.h"
#include "game/shell/ModeManager.h"
#include "sdk/adnet/AdPosition.h"
#include "sdk/adnet/AdSize.h"
#include "tests/support/ShippedScreen.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

struct FitCase {
    const char* name;
    const char* scene;
    Varek::GameModes mode;
    int width;
    int height; // A story screen later in a level: the level stored before launch, and what must show.
    int storyLevel = -1;
    const char* shown = nullptr;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

// A control, or a text that shows something: what a player must be able to see and reach.
bool SeenOrUsed(const GameObject& object) {
    const Text* text = object.GetComponent<Text>();
    return object.GetComponent<RectTransform>() != nullptr &&
           (object.GetComponent<Selectable>() != nullptr ||
            (text != nullptr && !text->VisibleText().empty()));
}

// Under a canvas: the controls and texts whose rectangles must lie inside the screen.
void CheckInside(const GameObject& object, bool inCanvas, const UiRect& screen) {
    inCanvas = inCanvas || object.GetComponent<Canvas>() != nullptr;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const Text* text = object.GetComponent<Text>();
    if (inCanvas && SeenOrUsed(object)) {
        const UiRect r = rect->GetScreenRect();
        constexpr float kSlack = 0.5f; // rounding of the canvas scale
        EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.xMax() <= screen.width + kSlack &&
                    r.yMax() <= screen.height + kSlack)
            << object.Path() << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    if (inCanvas && rect != nullptr && text != nullptr && !text->VisibleText().empty()) {
        const std::string& shown = text->VisibleText();
        const UiRect box = rect->rect();
        const float height = static_cast<float>(text->Lines().size()) * TextLayout::kLineHeightPerFontSize *
                             static_cast<float>(text->fontSize);
        EXPECT_LE(height, box.height + 0.5f)
            << object.Path() << " is taller than its box: \"" << shown << "\"";
        for (const TextLine& line : text->Lines()) {
            EXPECT_LE(line.width, box.width + 0.5f) << object.Path() << " is wider than its box";
        }
    }
    for (const auto& child : object.children()) {
        CheckInside(*child, inCanvas, screen);
    }
}

#ifdef SANDLINE_HAS_FRONTEND // the banner's place on screen is the front end's layout
// Under a canvas: no control or text reaches into the banner's box.
void CheckClearOf(const GameObject& object, bool inCanvas, const AdOverlayLayout::Box& banner) {
    inCanvas = inCanvas || object.GetComponent<Canvas>() != nullptr;
    if (inCanvas && SeenOrUsed(object)) {
        const UiRect r = object.GetComponent<RectTransform>()->GetScreenRect();
        constexpr float kSlack = 0.5f; // rounding of the canvas scale
        const bool apart = r.xMax() <= banner.min.x + kSlack || r.x >= banner.max.x - kSlack ||
                           r.yMax() <= banner.min.y + kSlack || r.y >= banner.max.y - kSlack;
        EXPECT_TRUE(apart) << object.Path() << " at " << r.x << "," << r.y << " " << r.width << "x"
                           << r.height << " reaches under the banner, " << banner.min.x << "," << banner.min.y
                           << " to " << banner.max.x << "," << banner.max.y;
    }
    for (const auto& child : object.children()) {
        CheckClearOf(*child, inCanvas, banner);
    }
}
#endif

class ScreenFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFitTest, EveryControlAndTextLiesInsideTheScreenAndEveryTextFitsItsBox) {
    const FitCase& c = GetParam();
    ShippedScreen shipped(c.scene, c.mode, c.width, c.height, [&c] {
        if (c.storyLevel >= 0) {
            PlayerPrefs::SetInt(c.mode == Varek::GameModes::DriftRace ? "RaceCurrentLevel" : "CurrentLevel",
                                c.storyLevel);
        }
    });
    ASSERT_TRUE(shipped.ok()) << shipped.error();
    if (c.shown != nullptr) {
        ASSERT_TRUE(shipped.PlayUntilShown(c.shown, 60 * 60)) << c.shown << " never showed";
    }
    const UiRect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    shipped.ForEachRoot([&](GameObject& root) { CheckInside(root, false, screen); });
}

#ifdef SANDLINE_HAS_FRONTEND
TEST_P(ScreenFitTest, NoControlOrTextLiesUnderTheTopBanner) {
    const FitCase& c = GetParam();
    ShippedScreen shipped(c.scene, c.mode, c.width, c.height);
    ASSERT_TRUE(shipped.ok()) << shipped.error();
    const AdOverlayLayout layout({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    const AdOverlayLayout::Box banner = layout.Banner(AdSize::Banner(), AdPosition::Top);
    shipped.ForEachRoot([&](GameObject& root) { CheckClearOf(root, false, banner); });
}
#endif

INSTANTIATE_TEST_SUITE_P(
    ShippedScreens, ScreenFitTest,
    ::testing::Values(FitCase{"MainMenuAt4by3", "MainMenu", static_cast<Varek::GameModes>(0), 1024, 768},
                      FitCase{"MainMenuAt16by9", "MainMenu", static_cast<Varek::GameModes>(0), 1280, 720},
                      FitCase{"MainMenuAtTheLeastSize", "MainMenu", static_cast<Varek::GameModes>(0), 960,
                              540},
                      FitCase{"MainMenuAt21by9", "MainMenu", static_cast<Varek::GameModes>(0), 2560, 1080},
                      FitCase{"StuntRaceAt4by3", "Gameplay", Varek::GameModes::StuntDrift, 1024, 768},
                      FitCase{"StuntRaceAt21by9", "Gameplay", Varek::GameModes::StuntDrift, 2560, 1080},
                      FitCase{"StoryAt4by3", "Gameplay", Varek::GameModes::DesertVillage, 1024, 768},
                      FitCase{"StoryAt21by9", "Gameplay", Varek::GameModes::DriftRace, 2560, 1080},
                      FitCase{"RivalRaceAt4by3", "Gameplay", Varek::GameModes::DesertVillage, 1024, 768, 2,
                              "@/StoryModeRoot/Levels/Rival/Race/RaceHud/StandingPanel"},
                      FitCase{"DeliveryClockAt21by9", "Gameplay", Varek::GameModes::DesertVillage, 2560, 1080,
                              3, "@/StoryModeRoot/Levels/Delivery/LevelClock/ClockPanel"},
                      FitCase{"TimedLevelsAt4by3", "Gameplay", Varek::GameModes::NewRace, 1024, 768},
                      FitCase{"TimedLevelsAt21by9", "Gameplay", Varek::GameModes::NewRace, 2560, 1080}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace
