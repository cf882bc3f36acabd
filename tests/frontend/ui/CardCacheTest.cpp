#include "frontend/ui/CardCache.h"

#include "engine/ui/Image.h"
#include "tests/frontend/FrontendFixture.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

struct CardCase {
    const char* name;
    const char* sprite;
    glm::vec4 color;
    glm::vec2 centre; // reference units from the canvas centre; fractions land inside a pixel
    glm::vec2 size;
};

std::ostream& operator<<(std::ostream& out, const CardCase& c) {
    return out << c.name;
}

class CardCacheTest : public FrontendFixture, public ::testing::WithParamInterface<CardCase> {
protected:
    std::vector<glm::vec4> Pixels() const {
        std::vector<glm::vec4> pixels;
        for (int y = 0; y < picture_.height(); ++y) {
            for (int x = 0; x < picture_.width(); ++x) {
                pixels.push_back(picture_.PixelColor(x, y));
            }
        }
        return pixels;
    }
    // The largest difference of a channel between two pictures of the same size.
    static float MostApart(const std::vector<glm::vec4>& a, const std::vector<glm::vec4>& b) {
        float most = 0.0f;
        for (std::size_t i = 0; i < a.size(); ++i) {
            most = std::max(
                {most, std::abs(a[i].x - b[i].x), std::abs(a[i].y - b[i].y), std::abs(a[i].z - b[i].z)});
        }
        return most;
    }
};

// The first frame draws the card's triangles; from the third on it is a copy of its texture, which
// must leave the picture as the triangles did (within the rounding of 8-bit blends: a few 255ths).
TEST_P(CardCacheTest, AKeptCardLooksLikeTheDrawnOne) {
    const CardCase& c = GetParam();
    GameObject& canvas = MakeCanvas();
    Image& image = MakeBox(canvas, "Card", c.centre, c.size).AddComponent<Image>();
    image.sprite = c.sprite;
    image.color = c.color;
    Draw(640, 360);
    const std::vector<glm::vec4> drawn = Pixels();
    Draw(640, 360);
    Draw(640, 360);
    EXPECT_LE(MostApart(drawn, Pixels()), 5.0f / 255.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CardCacheTest,
    ::testing::Values(
        CardCase{"TranslucentRounded", "rounded", {0.1f, 0.08f, 0.05f, 0.6f}, {-300, 200}, {420, 130}},
        CardCase{"OpaquePanel", "panel", {0.95f, 0.45f, 0.15f, 1.0f}, {100.3f, -50.7f}, {700, 420}},
        CardCase{"FaintRoundedOffPixel", "rounded", {0.9f, 0.9f, 1.0f, 0.25f}, {0.6f, 0.2f}, {160, 90}},
        CardCase{"HalfOffThePicture", "rounded", {0.2f, 0.3f, 0.6f, 0.85f}, {930, -500}, {300, 200}}),
    [](const ::testing::TestParamInfo<CardCase>& info) { return std::string(info.param.name); });

// A card that moves every frame is drawn where it is now, never from a texture of where it was.
TEST_F(CardCacheTest, AMovingCardIsDrawnWhereItIs) {
    GameObject& canvas = MakeCanvas();
    GameObject& box = MakeBox(canvas, "Card", {-200, 0}, {300, 160});
    Image& image = box.AddComponent<Image>();
    image.sprite = "rounded";
    image.color = {0.1f, 0.3f, 0.8f, 1.0f};
    RectTransform& rect = *box.GetComponent<RectTransform>();
    for (int frame = 0; frame < 4; ++frame) {
        rect.anchoredPosition.x += 100.0f;
        Draw(640, 360);
    }
    const UiRect now = rect.GetScreenRect();
    EXPECT_TRUE(Near(At(now.center()), image.color, 0.1f));
    EXPECT_FALSE(Near(At(now.center() - glm::vec2(now.width * 0.5f + 8.0f, 0.0f)), image.color, 0.1f))
        << "just behind it, where it was a frame before";
}

} // namespace
