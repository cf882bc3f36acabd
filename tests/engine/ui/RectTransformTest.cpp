/*
 * Checks how anchors, pivot, offset, size and scale turn into a rectangle, first in the parent's
 * units and then in screen pixels. The parameterised suite builds one element per case and reads
 * its screen rect at two resolutions. The separate tests cover the canvas scale on a wide screen,
 * the unscaled rects, a parent without a RectTransform, and mapping a screen point back into a
 * rect. Layout input has y pointing up, while screen rects have y pointing down from the top-left
 * corner, so expected y values are flipped.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace {

// One row of the layout table. Both expected rects belong to the same layout, and since 960x540 is
// exactly half of 1920x1080, the second is the first divided by two.
struct LayoutCase {
    const char* name;
    std::optional<RectLayout> parent; // none: the element sits directly on the canvas
    RectLayout element;
    UiRect atFullHd; // expected screen rect at 1920x1080
    UiRect atHalfHd; // expected screen rect at 960x540
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LayoutCase. It makes a failing case print its name instead of raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Describe(const UiRect& r) {
    return "{" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + "}";
}

// Compares the four numbers separately, and each failure prints the whole actual rect, so one
// wrong edge can be read together with the others. The tolerance absorbs float rounding in the
// scaling.
void ExpectRectNear(const UiRect& actual, const UiRect& expected) {
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << Describe(actual);
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << Describe(actual);
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << Describe(actual);
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << Describe(actual);
}

class RectLayoutTest : public EngineTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    RectTransform& Build() {
        const LayoutCase& c = GetParam();
        Canvas& canvas = MakeCanvas("Canvas");
        // A pointer rather than a reference, because it is moved to the panel when the case has
        // one.
        GameObject* parent = &canvas.gameObject();
        if (c.parent) {
            parent = &MakeRect("Panel", *parent, *c.parent);
        }
        return *MakeRect("Element", *parent, c.element).GetComponent<RectTransform>();
    }
};

TEST_P(RectLayoutTest, ResolvesToTheExpectedScreenRectangleAtBothScreenSizes) {
    RectTransform& element = Build();
    Screen::SetResolution(1920, 1080);
    ExpectRectNear(element.GetScreenRect(), GetParam().atFullHd);
    // The resolution changes under an element that has already been measured, so a rect kept from
    // the first read would fail here.
    Screen::SetResolution(960, 540);
    ExpectRectNear(element.GetScreenRect(), GetParam().atHalfHd);
}

// Expected values worked out by hand in canvas units (y up), then flipped to screen pixels.
const LayoutCase kLayoutCases[] = {
    {"PointAnchorAtTheCentre", std::nullopt, Centred({200, 100}), {860, 490, 200, 100}, {430, 245, 100, 50}},
    {"PointAnchorTopLeftWithOffset",
     std::nullopt,
     RectLayout{{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}},
     {20, 30, 200, 100},
     {10, 15, 100, 50}},
    {"PointAnchorBottomRightPivotInTheCorner",
     std::nullopt,
     RectLayout{{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {300, 50}},
     {1610, 1020, 300, 50},
     {805, 510, 150, 25}},
    {"StretchedWithAMargin",
     std::nullopt,
     RectLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
     {20, 20, 1880, 1040},
     {10, 10, 940, 520}},
    {"StretchedAcrossWithThePivotOnItsLeftEdge",
     std::nullopt,
     RectLayout{{0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 0}, {-100, 60}},
     {0, 510, 1820, 60},
     {0, 255, 910, 30}},
    {"StretchedAlongTheBottomEdge",
     std::nullopt,
     RectLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 120}},
     {0, 950, 1920, 120},
     {0, 475, 960, 60}},
    {"ScaledAboutItsPivot",
     std::nullopt,
     RectLayout{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, 2},
     {860, 440, 200, 200},
     {430, 220, 100, 100}},
    {"NestedCornerOfAStretchedPanel",
     RectLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -200}},
     RectLayout{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}},
     {1760, 110, 50, 50},
     {880, 55, 25, 25}},
    {"NestedStretchInAPanelPivotedAtItsCorner",
     RectLayout{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 300}},
     RectLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
     {970, 250, 380, 280},
     {485, 125, 190, 140}},
    {"NestedInAScaledPanel",
     RectLayout{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}, 0.5f},
     RectLayout{{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100}},
     {860, 440, 50, 50},
     {430, 220, 25, 25}},
};

// The row's name becomes the test's suffix, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RectLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RectTransformTest : public EngineTest {};

TEST_F(RectTransformTest, ACanvasFillsTheScreenAndScalesItsReferenceUnitsByBothAxesOnAWideScreen) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& element =
        *MakeRect("Element", canvas.gameObject(), Centred({100, 100})).GetComponent<RectTransform>();
    Screen::SetResolution(2560, 1080);
    // Half width ratio (4/3), half height ratio (1), blended in log space: sqrt(4/3).
    const float scale = std::sqrt(4.0f / 3.0f);
    EXPECT_NEAR(canvas.scaleFactor(), scale, 1e-5f);
    ExpectRectNear(canvas.GetComponent<RectTransform>()->GetScreenRect(), UiRect{0, 0, 2560, 1080});
    // The scale is about 1.155, so the 100 unit square becomes about 115.5 pixels wide and stays
    // centred on (1280, 540).
    ExpectRectNear(element.GetScreenRect(),
                   UiRect{1280 - 50 * scale, 540 - 50 * scale, 100 * scale, 100 * scale});
}

TEST_F(RectTransformTest, RectAndRectInParentAreInUnscaledUnitsWhileTheScreenRectIsInPixels) {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeRect("Panel", canvas.gameObject(),
                                 RectLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -200}});
    RectTransform& element =
        *MakeRect("Element", panel, RectLayout{{1, 1}, {1, 1}, {0.25f, 0.5f}, {-10, -10}, {40, 20}})
             .GetComponent<RectTransform>();
    Screen::SetResolution(960, 540);

    // The rect is relative to its own pivot: 0.25 of 40 and 0.5 of 20 both put the lower-left
    // corner 10 units before it.
    ExpectRectNear(element.rect(), UiRect{-10, -10, 40, 20});
    // The panel is 1720 x 880 units; the pivot sits 10 units in from its top-right corner.
    ExpectRectNear(element.GetRectInParent(), UiRect{1700, 860, 40, 20});
    // The panel starts 100 units in, so the left edge is 100 + 1700 = 1800 units, or 900 pixels.
    // The top is at 100 + 860 + 20 = 980 units up, which flips to 100 and halves to 50.
    ExpectRectNear(element.GetScreenRect(), UiRect{900, 50, 20, 10});
}

TEST_F(RectTransformTest, AnObjectWithoutARectTransformBetweenTwoThatHaveOneIsPassedThrough) {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& panel =
        MakeRect("Panel", canvas.gameObject(), RectLayout{{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400}});
    GameObject& group = GameObject::Create("Group", panel.transform());
    RectTransform& element = *MakeRect("Element", group, Stretched()).GetComponent<RectTransform>();
    // The stretched element takes its size from the panel, past the group. The panel's top is 500
    // units up, so y is 1080 - 500 = 580.
    ExpectRectNear(element.GetScreenRect(), UiRect{100, 580, 400, 400});
}

TEST_F(RectTransformTest, ScreenToRectPointMeasuresFromTheTopLeftCornerInOwnUnits) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& element =
        *MakeRect("Element", canvas.gameObject(), RectLayout{{0, 1}, {0, 1}, {0, 1}, {100, -100}, {400, 200}})
             .GetComponent<RectTransform>();
    Screen::SetResolution(960, 540); // half scale: the rect spans (50, 50) to (250, 150) in pixels
    // The point is (10, 20) pixels from the corner, and dividing by the half scale gives (20, 40)
    // units, with y growing downwards.
    const glm::vec2 point = element.ScreenToRectPoint({60, 70});
    EXPECT_NEAR(point.x, 20, 1e-3f);
    EXPECT_NEAR(point.y, 40, 1e-3f);
}

} // namespace
