#include "frontend/ui/ImagePainter.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/frontend/FrontendFixture.h"

#include <ostream>

namespace {

struct TurnCase {
    const char* name;
    float degrees;      // the image's rotation about Z, counterclockwise
    glm::vec2 pointing; // where the arrow's tip should be on screen, y down
};

std::ostream& operator<<(std::ostream& out, const TurnCase& c) {
    return out << c.name;
}

class ImagePainterTurnTest : public FrontendFixture, public ::testing::WithParamInterface<TurnCase> {};

// The arrow sprite points right unturned: its tip is solid, the notch in its tail shows the ground.
TEST_P(ImagePainterTurnTest, ATurnedSpriteTurnsAboutItsCentre) {
    const TurnCase& c = GetParam();
    Picture(960, 540);
    GameObject& canvas = MakeCanvas();
    GameObject& box = MakeBox(canvas, "Arrow", {0, 0}, {400, 400});
    Image& image = box.AddComponent<Image>();
    image.sprite = "arrow";
    image.color = {1.0f, 0.82f, 0.4f, 1};
    box.transform().SetLocalEulerAngles({0, 0, c.degrees});
    Draw(960, 540);
    const UiRect rect = box.GetComponent<RectTransform>()->GetScreenRect();
    const float reach = 0.3f * rect.width;
    const glm::vec4 ground = At(rect.center() - c.pointing * (0.56f * rect.width)); // just past the tail
    EXPECT_FALSE(Near(At(rect.center() + c.pointing * reach), ground, 0.03f)) << "the tip";
    EXPECT_TRUE(Near(At(rect.center() - c.pointing * reach), ground, 0.03f)) << "the notch";
}

INSTANTIATE_TEST_SUITE_P(
    Turns, ImagePainterTurnTest,
    ::testing::Values(TurnCase{"Unturned", 0, {1, 0}}, TurnCase{"QuarterLeft", 90, {0, -1}},
                      TurnCase{"HalfTurn", 180, {-1, 0}}, TurnCase{"QuarterRight", -90, {0, 1}}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

} // namespace
