#include "game/race/CheckpointArrow.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/race/StuntRaceTestScene.h"

#include <cmath>
#include <ostream>
#include <vector>

namespace {

using race_test::StuntRaceTest;
using Varek::CheckpointArrow;
using Varek::StuntModeManager;

constexpr float kMargin = 100.0f;
constexpr float kBottomMargin = 300.0f;

struct ArrowCase {
    const char* name;
    glm::vec3 checkpoint; // metres from the car, which a camera 10 m tall looks straight down on
    bool shown;
    glm::vec2 position; // from the HUD's top-left corner, y down
    float degrees;
};

std::ostream& operator<<(std::ostream& out, const ArrowCase& c) {
    return out << c.name;
}

/// Degrees between two headings, -180..180 (so 180 and -180 are the same way).
float Turn(float from, float to) {
    return std::remainder(to - from, 360.0f);
}

class CheckpointArrowTest : public StuntRaceTest, public ::testing::WithParamInterface<ArrowCase> {
protected:
    /// A full-screen HUD with the arrow layer, and a camera over the race's car.
    CheckpointArrow& Hud() {
        GameObject& hud = GameObject::Create("Hud");
        hud.AddComponent<RectTransform>();
        hud.AddComponent<Canvas>();
        GameObject& layer = GameObject::Create("ArrowLayer", hud.transform());
        RectTransform& stretch = layer.AddComponent<RectTransform>();
        stretch.SetAnchors({0, 0}, {1, 1});
        stretch.sizeDelta = {0, 0};
        GameObject& arrow = GameObject::Create("Arrow", layer.transform());
        RectTransform& corner = arrow.AddComponent<RectTransform>();
        corner.SetAnchors({0, 1}, {0, 1});
        arrow.SetActive(false);
        CheckpointArrow& pointer = layer.AddComponent<CheckpointArrow>();
        pointer.manager = &Race();
        pointer.arrow = &arrow;
        pointer.margin = kMargin;
        pointer.bottomMargin = kBottomMargin;
        GameObject& eye = GameObject::Create("Eye");
        Camera& camera = eye.AddComponent<Camera>();
        camera.orthographicSize = 10.0f;
        camera.depth = 100.0f;
        return pointer;
    }
    void PutCarAndCamera(glm::vec3 at) {
        Race().currentSelectedCar->transform().SetPosition(at);
        GameObject::Find("Eye")->transform().SetPosition(at + glm::vec3(0, 10, 0));
    }
};

TEST_P(CheckpointArrowTest, PointsFromTheCarToTheActiveCheckpointFromTheScreenEdge) {
    const ArrowCase& c = GetParam();
    StuntModeManager& race = StartRacing();
    CheckpointArrow& pointer = Hud();
    const glm::vec3 car{30, 0, -40};
    PutCarAndCamera(car);
    race.checkPoints[0]->transform().SetPosition(car + c.checkpoint);
    Frames(1);
    GameObject& arrow = *pointer.arrow;
    ASSERT_EQ(arrow.activeSelf(), c.shown);
    if (!c.shown) {
        return;
    }
    const glm::vec2 anchored = arrow.GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(anchored.x, c.position.x, 1.0f);
    EXPECT_NEAR(-anchored.y, c.position.y, 1.0f);
    EXPECT_NEAR(Turn(arrow.transform().localEulerAngles().z, c.degrees), 0.0f, 0.5f);
}

// The screen is 1920×1080 at 54 px a metre: the car in its middle, (960, 540).
INSTANTIATE_TEST_SUITE_P(
    Targets, CheckpointArrowTest,
    ::testing::Values(ArrowCase{"AheadOnScreen", {0, 0, 5}, false, {}, 0},
                      ArrowCase{"FarRight", {200, 0, 0}, true, {1920 - kMargin, 540}, 0},
                      ArrowCase{"FarLeft", {-200, 0, 0}, true, {kMargin, 540}, 180},
                      ArrowCase{"Behind", {0, 0, -200}, true, {960, 1080 - kBottomMargin}, -90},
                      ArrowCase{"FarAhead", {0, 0, 200}, true, {960, kMargin}, 90},
                      // Up and right at 45°: the line meets the top margin 440 px above the car.
                      ArrowCase{"AheadRight", {150, 0, 150}, true, {960 + 440, kMargin}, 45},
                      // On screen but under the driving buttons' band: still pointed at.
                      ArrowCase{"BehindUnderTheButtons", {0, 0, -8}, true, {960, 1080 - kBottomMargin}, -90}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

class CheckpointArrowHudTest : public CheckpointArrowTest {
protected:
    // A race clock under `parent` (800..1120 across, 85..185 down) that the arrow keeps clear of,
    // and the next checkpoint far ahead of the car, so that the arrow wants the top centre.
    RectTransform& ClockWhereTheArrowWantsToBe(StuntModeManager& race, CheckpointArrow& pointer,
                                               Transform& parent) {
        GameObject& clock = GameObject::Create("Clock", parent);
        RectTransform& box = clock.AddComponent<RectTransform>();
        box.SetAnchors({0.5f, 1}, {0.5f, 1});
        box.anchoredPosition = {0, -135}; // 800..1120 across, 85..185 down
        box.sizeDelta = {320, 100};
        pointer.keepClearOf = {Ref<GameObject>(clock)};
        pointer.arrow->GetComponent<RectTransform>()->sizeDelta = {120, 120};
        const glm::vec3 car{30, 0, -40};
        PutCarAndCamera(car);
        race.checkPoints[0]->transform().SetPosition(car + glm::vec3(0, 0, 200)); // far ahead: top centre
        return box;
    }
};

TEST_F(CheckpointArrowHudTest, TheArrowStepsOutFromUnderTheRaceClock) {
    StuntModeManager& race = StartRacing();
    CheckpointArrow& pointer = Hud();
    RectTransform& box = ClockWhereTheArrowWantsToBe(race, pointer, GameObject::Find("Hud")->transform());
    GameObject& clock = box.gameObject();
    Frames(1);
    GameObject& arrow = *pointer.arrow;
    ASSERT_TRUE(arrow.activeSelf());
    const glm::vec2 anchored = arrow.GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(anchored.x, 960.0f, 1.0f);
    EXPECT_NEAR(-anchored.y, 185.0f + 60.0f + pointer.clearance, 1.0f);           // just under the clock
    EXPECT_NEAR(Turn(arrow.transform().localEulerAngles().z, 90.0f), 0.0f, 0.5f); // still pointing ahead

    clock.SetActive(false); // a hidden box is no obstacle
    Frames(1);
    EXPECT_NEAR(-arrow.GetComponent<RectTransform>()->anchoredPosition.y, kMargin, 1.0f);
}

// The boxes are kept between frames while the HUD stands still: a box that moves, itself or
// with the object it hangs from, must move the arrow on the next frame.
TEST_F(CheckpointArrowHudTest, TheArrowFollowsTheRaceClockWhenItOrItsPanelMoves) {
    StuntModeManager& race = StartRacing();
    CheckpointArrow& pointer = Hud();
    GameObject& panel = GameObject::Create("Panel", GameObject::Find("Hud")->transform());
    RectTransform& frame = panel.AddComponent<RectTransform>();
    frame.SetAnchors({0, 0}, {1, 1}); // the whole HUD
    frame.sizeDelta = {0, 0};
    RectTransform& box = ClockWhereTheArrowWantsToBe(race, pointer, panel.transform());
    const auto arrowDown = [&] { return -pointer.arrow->GetComponent<RectTransform>()->anchoredPosition.y; };
    Frames(2);
    EXPECT_NEAR(arrowDown(), 185.0f + 60.0f + pointer.clearance, 1.0f);

    box.anchoredPosition = {0, -155}; // 20 further down
    Frames(1);
    EXPECT_NEAR(arrowDown(), 205.0f + 60.0f + pointer.clearance, 1.0f);

    frame.anchoredPosition = {0, 30}; // the panel 30 up
    Frames(1);
    EXPECT_NEAR(arrowDown(), 175.0f + 60.0f + pointer.clearance, 1.0f);
}

struct ClearCase {
    const char* name;
    glm::vec2 position; // where the edge put the arrow
    std::vector<UiRect> boxes;
    glm::vec2 expected;
};

std::ostream& operator<<(std::ostream& out, const ClearCase& c) {
    return out << c.name;
}

class CheckpointArrowClearTest : public ::testing::TestWithParam<ClearCase> {};

// A 120-unit arrow kept 10 units clear, in the area (100, 100)..(1820, 780); the clock spans
// 800..1120 across and 85..185 down, so the arrow's centre clears it from 730, 1190 and 255 on.
TEST_P(CheckpointArrowClearTest, ACoveredArrowStepsToTheNearestClearPlaceInTheArea) {
    const ClearCase& c = GetParam();
    CheckpointArrow::Placement placement;
    placement.shown = true;
    placement.position = c.position;
    placement.degrees = 90.0f;
    const CheckpointArrow::Placement moved =
        CheckpointArrow::KeepClear(placement, {120, 120}, c.boxes, 10.0f, {100, 100}, {1820, 780});
    EXPECT_TRUE(moved.shown);
    EXPECT_NEAR(moved.position.x, c.expected.x, 0.01f);
    EXPECT_NEAR(moved.position.y, c.expected.y, 0.01f);
    EXPECT_EQ(moved.degrees, 90.0f);
}

const UiRect kClock{800, 85, 320, 100};

INSTANTIATE_TEST_SUITE_P(
    Boxes, CheckpointArrowClearTest,
    ::testing::Values(
        ClearCase{"ClearOfTheClockStaysPut", {400, 100}, {kClock}, {400, 100}},
        ClearCase{"UnderTheClocksMiddleGoesBelowIt", {960, 100}, {kClock}, {960, 255}},
        ClearCase{"UnderTheClocksEndStepsBesideIt", {1150, 100}, {kClock}, {1190, 100}},
        ClearCase{
            "OnTheLeftEdgeUnderABoxMovesDownTheEdge", {100, 150}, {UiRect{40, 120, 200, 100}}, {100, 290}},
        // Beside the clock is a second box: below the clock is nearer than past both.
        ClearCase{"ASecondBoxBesideTheClock", {1150, 100}, {kClock, UiRect{1120, 85, 300, 100}}, {1150, 255}},
        ClearCase{"NoClearPlaceInTheAreaStaysPut", {960, 100}, {UiRect{0, 0, 1920, 1080}}, {960, 100}}),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

TEST(CheckpointArrowKeepClearTest, AHiddenArrowStaysHidden) {
    const CheckpointArrow::Placement moved = CheckpointArrow::KeepClear(
        {}, {120, 120}, std::vector<UiRect>{kClock}, 10.0f, {100, 100}, {1820, 780});
    EXPECT_FALSE(moved.shown);
}

TEST_F(StuntRaceTest, CheckpointArrowFollowsTheDestinationAfterTheLastCheckpointAndHidesAtTheFinish) {
    StuntModeManager& race = StartRacing();
    GameObject& layer = GameObject::Create("Layer");
    layer.AddComponent<RectTransform>();
    GameObject& arrow = GameObject::Create("Arrow", layer.transform());
    arrow.AddComponent<RectTransform>();
    CheckpointArrow& pointer = layer.AddComponent<CheckpointArrow>();
    pointer.manager = &race;
    pointer.arrow = &arrow;
    Camera& camera = GameObject::Create("Eye").AddComponent<Camera>();
    camera.depth = 100.0f;
    race.currentSelectedCar->transform().SetPosition({0, 0, 0});
    race.nextCheckPoint = static_cast<int>(race.checkPoints.size());
    race.gameEndTrigger->transform().SetPosition({500, 0, 0});
    Frames(1);
    ASSERT_TRUE(arrow.activeSelf());
    EXPECT_NEAR(arrow.transform().localEulerAngles().z, 0.0f, 0.5f);
    race.levelfinish = true;
    Frames(1);
    EXPECT_FALSE(arrow.activeSelf());
}

} // namespace
