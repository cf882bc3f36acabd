// Every control and text of the shipped menus and race screens stays on screen, from 4:3 to 21:9,
// with each screen's panels open in turn (a panel closed at launch is checked as opened), and every
// text fits its box: its lines, wrapped as it wraps them, fit its width and height.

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
#include "game/shell/GameModes.h"
#include "game/shell/ModeManager.h"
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

// Under a canvas: the controls and texts whose rectangles must lie inside the screen.
void CheckInside(const GameObject& object, bool inCanvas, const UiRect& screen) {
    inCanvas = inCanvas || object.GetComponent<Canvas>() != nullptr;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const Text* text = object.GetComponent<Text>();
    if (inCanvas && rect != nullptr &&
        (object.GetComponent<Selectable>() != nullptr || (text != nullptr && !text->VisibleText().empty()))) {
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

INSTANTIATE_TEST_SUITE_P(
    ShippedScreens, ScreenFitTest,
    ::testing::Values(FitCase{"MainMenuAt4by3", "MainMenu", static_cast<Varek::GameModes>(0), 1024, 768},
                      FitCase{"MainMenuAt16by9", "MainMenu", static_cast<Varek::GameModes>(0), 1280, 720},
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
