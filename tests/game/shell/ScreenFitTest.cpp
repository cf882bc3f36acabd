// Every control and text of the shipped menus and race screens stays on screen, from 4:3 to 21:9,
// with each screen's panels open in turn (a panel closed at launch is checked as opened), every
// text fits its box: its lines, wrapped as it wraps them, fit its width and height, and none of
// them lies under the small banner at the top of the screen, which the ads draw over everything.
// In the garage, with each car shown in turn, no text covers the car's picture or another text.

#include "app/runner/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#ifdef SANDLINE_HAS_FRONTEND
#include "frontend/ui/AdOverlayLayout.h"
#endif
#include "game/garage/CarSelectionManager.h"
#include "game/shell/GameModes.h"
#include "game/shell/ModeManager.h"
#include "sdk/adnet/AdPosition.h"
#include "sdk/adnet/AdSize.h"
#include "tests/support/ShippedScreen.h"

#include <filesystem>
#include <glm/common.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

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
                      FitCase{"ArrivalFirstPromptAtTheLeastSize", "Gameplay", Varek::GameModes::DesertVillage,
                              960, 540, 0, "@/StoryModeRoot/Levels/Arrival/Tutorial/Prompts/DrivePrompt"},
                      FitCase{"TimedLevelsAt4by3", "Gameplay", Varek::GameModes::NewRace, 1024, 768},
                      FitCase{"TimedLevelsAt21by9", "Gameplay", Varek::GameModes::NewRace, 2560, 1080}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// --- the garage -----------------------------------------------------------------------------------

struct GarageCase {
    const char* name;
    int width;
    int height;
};

void PrintTo(const GarageCase& c, std::ostream* out) {
    *out << c.name;
}

// Where a screen rectangle is, for failure messages.
std::string Where(const UiRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// Whether the two come nearer than `gap` pixels (beyond the rounding of the canvas scale).
bool Overlap(const UiRect& a, const UiRect& b, float gap = 0.0f) {
    const float reach = 0.5f - gap;
    return a.x < b.xMax() - reach && b.x < a.xMax() - reach && a.y < b.yMax() - reach &&
           b.y < a.yMax() - reach;
}

// The shapes drawn for the object and its descendants.
void ShownShapes(const GameObject& object, std::vector<const ShapeRenderer*>& shapes) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (const ShapeRenderer* shape = object.GetComponent<ShapeRenderer>();
        shape != nullptr && shape->visible && shape->enabled()) {
        shapes.push_back(shape);
    }
    for (const auto& child : object.children()) {
        ShownShapes(*child, shapes);
    }
}

// The screen rectangle around every shape of the car as the showroom camera shows it.
UiRect CarPicture(const GameObject& car, const Camera& camera, glm::vec2 screen) {
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    std::vector<const ShapeRenderer*> shapes;
    ShownShapes(car, shapes);
    for (const ShapeRenderer* shape : shapes) {
        const bool round =
            shape->shape == ShapeRenderer::Shape::Circle || shape->shape == ShapeRenderer::Shape::Ring;
        const glm::vec2 half = 0.5f * (round ? glm::vec2(shape->size.x) : shape->size);
        std::vector<glm::vec2> corners{
            {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        if (shape->shape == ShapeRenderer::Shape::Polygon) {
            corners = shape->points;
        }
        for (const glm::vec2 corner : corners) {
            const glm::vec2 ground = shape->LocalToWorld(corner);
            const glm::vec2 point = camera.WorldToScreenPoint({ground.x, 0.0f, ground.y}, screen);
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    }
    return UiRect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// The shown texts under the object, with their boxes on screen.
void ShownTexts(const GameObject& object, std::vector<const Text*>& texts) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (const Text* text = object.GetComponent<Text>();
        text != nullptr && !text->VisibleText().empty() && object.GetComponent<RectTransform>() != nullptr) {
        texts.push_back(text);
    }
    for (const auto& child : object.children()) {
        ShownTexts(*child, texts);
    }
}

class GarageFitTest : public ::testing::TestWithParam<GarageCase> {};

TEST_P(GarageFitTest, NoTextCoversTheShownCarOrAnotherText) {
    const GarageCase& c = GetParam();
    ShippedScreen shipped("MainMenu", static_cast<Varek::GameModes>(0), c.width, c.height);
    ASSERT_TRUE(shipped.ok()) << shipped.error();
    Varek::CarSelectionManager* garage = nullptr;
    shipped.ForEachRoot([&](GameObject& root) {
        if (garage == nullptr) {
            garage = root.GetComponentInChildren<Varek::CarSelectionManager>();
        }
    });
    ASSERT_NE(garage, nullptr);
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    constexpr float kClearOfTheCar = 0.015f; // of the screen's height: a text does not touch the car

    garage->SetCarSelectionView(true);
    shipped.engine().RunFrames(2);
    const Camera* camera =
        garage->selectionObjects ? garage->selectionObjects->GetComponentInChildren<Camera>() : nullptr;
    ASSERT_NE(camera, nullptr);
    for (std::size_t shown = 0; shown < garage->allCarsInfo.size(); ++shown) {
        const GameObject* car =
            garage->allCarsInfo[static_cast<std::size_t>(garage->curCarIndex_InView)].carObj.Get();
        ASSERT_NE(car, nullptr);
        const UiRect picture = CarPicture(*car, *camera, screen);
        std::vector<const Text*> texts;
        ShownTexts(*garage->selectionCanvas, texts);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const UiRect box = texts[i]->GetComponent<RectTransform>()->GetScreenRect();
            EXPECT_FALSE(Overlap(box, picture, kClearOfTheCar * screen.y))
                << car->Name() << ": " << texts[i]->gameObject().Path() << " at " << Where(box)
                << " covers the car, at " << Where(picture);
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const UiRect other = texts[j]->GetComponent<RectTransform>()->GetScreenRect();
                EXPECT_FALSE(Overlap(box, other))
                    << car->Name() << ": " << texts[i]->gameObject().Path() << " at " << Where(box)
                    << " covers " << texts[j]->gameObject().Path();
            }
        }
        garage->ShowCar(false);
        shipped.engine().RunFrames(30); // the arrows' lock, then the car's price, tag and buttons
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedGarage, GarageFitTest,
                         ::testing::Values(GarageCase{"At4by3", 1024, 768}, GarageCase{"At16by9", 1920, 1080},
                                           GarageCase{"At21by9", 2520, 1080},
                                           GarageCase{"AtTheLeastSize", 960, 540}),
                         [](const ::testing::TestParamInfo<GarageCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
