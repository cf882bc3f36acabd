/*
 * Puts a text and an image with an extreme or NaN position, size or scale on one canvas, adds an
 * ordinary marker after them and draws a single frame. The marker's centre pixel then tells
 * whether drawing carried on correctly past the bad boxes. Both kinds share the frame, so either
 * of them can fail a case.
 */
#ifdef SANDLINE_HAS_FRONTEND

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/frontend/FrontendFixture.h"

#include <limits>
#include <ostream>

namespace {

// Ordered comparisons with NaN are false, so a clip test such as x < 0 does not catch it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A rectangle no designer means: it must draw nothing outside the picture (the sanitizer build
// sees every write and every conversion) and leave what is drawn after it intact.
struct BadRectCase {
    const char* name;
    glm::vec2 position;
    glm::vec2 size;
    float scale = 1.0f;
};

std::ostream& operator<<(std::ostream& out, const BadRectCase& c) {
    return out << c.name;
}

class PainterBadGeometryTest : public FrontendFixture, public ::testing::WithParamInterface<BadRectCase> {};

TEST_P(PainterBadGeometryTest, AHugeOrNaNRectangleDrawsNothingWrong) {
    const BadRectCase& c = GetParam();
    Picture(320, 180);
    GameObject& canvas = MakeCanvas();
    const glm::vec4 green{0.1f, 0.8f, 0.2f, 1.0f};
    for (const char* kind : {"Text", "Image"}) {
        GameObject& box = MakeBox(canvas, kind, c.position, c.size);
        box.transform().SetLocalScale(glm::vec3(c.scale, c.scale, 1.0f));
        if (kind[0] == 'T') {
            Text& text = box.AddComponent<Text>();
            text.SetText("SANDLINE SANDLINE SANDLINE");
            text.fontSize = 140;
        } else {
            // Blended half and half over the green marker, this would bring the red channel to
            // about 0.5 instead of 0.1, well outside the 0.2 tolerance below.
            box.AddComponent<Image>().color = {0.9f, 0.1f, 0.1f, 0.5f};
        }
    }
    // Drawn after them, so whatever they cover, it shows.
    GameObject& marker = MakeBox(canvas, "Marker", {-700, 300}, {200, 200});
    marker.AddComponent<Image>().color = green;
    Draw(320, 180);
    const UiRect shown = marker.GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_TRUE(Near(At(shown.center()), green, 0.2f)) << "the marker beside it";
}

// 1e30 is finite as a float, but the product of two such sides passes the float limit of about
// 3.4e38 and becomes infinite. HugeScale keeps an ordinary size and grows only through the
// transform: 400 x 1e20 = 4e22.
INSTANTIATE_TEST_SUITE_P(Rects, PainterBadGeometryTest,
                         ::testing::Values(BadRectCase{"HugeSize", {0, 0}, {1e30f, 1e30f}},
                                           BadRectCase{"WiderThanAnInt", {0, 0}, {3e9f, 200}},
                                           BadRectCase{"FarAway", {3e9f, -3e9f}, {400, 200}},
                                           BadRectCase{"NaNSize", {0, 0}, {kNaN, 200}},
                                           BadRectCase{"NaNPosition", {kNaN, kNaN}, {400, 200}},
                                           BadRectCase{"HugeScale", {0, 0}, {400, 200}, 1e20f},
                                           BadRectCase{"NaNScale", {0, 0}, {400, 200}, kNaN}),
                         [](const ::testing::TestParamInfo<BadRectCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique within the suite.
                             return std::string(info.param.name);
                         });

} // namespace

#endif
