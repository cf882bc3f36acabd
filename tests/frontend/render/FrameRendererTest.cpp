#ifdef SANDLINE_HAS_FRONTEND

#include "frontend/render/FrameRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/frontend/FrontendFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace {

class FrameRendererTest : public FrontendFixture {};

TEST_F(FrameRendererTest, DrawsAButtonInItsColourWithItsLabelInTheTextColour) {
    GameObject& canvas = MakeCanvas();
    Button& button = MakeButton(canvas);
    FrameRenderer renderer;
    PixelCanvas& picture = Picture(960, 540);
    renderer.Render(engine(), picture);

    const UiRect rect = button.GetComponent<RectTransform>()->GetScreenRect();
    ASSERT_NEAR(rect.width, 300.0f, 0.5f); // 600 reference units at half scale
    // Inside the button, away from the label's letters: the button's colour.
    EXPECT_TRUE(Near(At({rect.x + 8, rect.y + 8}), {0.9f, 0.1f, 0.1f, 1}));
    EXPECT_TRUE(Near(At({rect.xMax() - 8, rect.yMax() - 8}), {0.9f, 0.1f, 0.1f, 1}));
    // The label: white glyph pixels in the middle of the button, and only there.
    const UiRect label = button.gameObject().children()[0]->GetComponent<RectTransform>()->GetScreenRect();
    const int white = CountNear(label, {1, 1, 1, 1}, 0.1f);
    EXPECT_GT(white, 150);
    EXPECT_LT(white, static_cast<int>(label.width * label.height / 2));
    EXPECT_EQ(CountNear({0, 0, 960, rect.y - 2}, {1, 1, 1, 1}, 0.1f), 0);
}

TEST_F(FrameRendererTest, TintsAButtonByItsSelectionState) {
    GameObject& canvas = MakeCanvas();
    Button& button = MakeButton(canvas);
    button.colors.highlightedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    button.colors.disabledColor = {0.2f, 0.2f, 0.2f, 1.0f};
    FrameRenderer renderer;
    PixelCanvas& picture = Picture(960, 540);
    const UiRect rect = button.GetComponent<RectTransform>()->GetScreenRect();
    const glm::vec2 corner{rect.x + 8, rect.y + 8};

    struct Case {
        bool hovered;
        bool interactable;
        glm::vec4 expected;
    };
    const Case cases[] = {
        {false, true, {0.9f, 0.1f, 0.1f, 1}},
        {true, true, {0.45f, 0.05f, 0.05f, 1}},
        {false, false, {0.18f, 0.02f, 0.02f, 1}},
    };
    for (const Case& c : cases) {
        button.SetPointerInside(c.hovered);
        button.interactable = c.interactable;
        renderer.Render(engine(), picture);
        EXPECT_TRUE(Near(At(corner), c.expected, 0.03f))
            << "hovered " << c.hovered << " interactable " << c.interactable;
    }
}

TEST_F(FrameRendererTest, FadesUiByCanvasGroupAlphaAndHidesDisabledCanvases) {
    GameObject& canvas = MakeCanvas();
    GameObject& box = MakeBox(canvas, "Box", {0, 0}, {400, 400});
    box.AddComponent<Image>().color = {0, 0, 1, 1};
    CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
    FrameRenderer renderer;
    PixelCanvas& picture = Picture(960, 540);
    const glm::vec2 centre{480, 270};

    group.alpha = 1.0f;
    renderer.Render(engine(), picture);
    EXPECT_TRUE(Near(At(centre), {0, 0, 1, 1}, 0.02f));

    group.alpha = 0.5f;
    renderer.Render(engine(), picture);
    const glm::vec4 half = At(centre); // half blue, half the sand behind it
    EXPECT_GT(half.x, 0.15f);
    EXPECT_LT(half.x, 0.5f);
    EXPECT_GT(half.z, 0.5f);
    EXPECT_LT(half.z, 0.85f);

    canvas.GetComponent<Canvas>()->SetEnabled(false);
    renderer.Render(engine(), picture);
    EXPECT_FALSE(Near(At(centre), {0, 0, 1, 1}, 0.3f));
}

TEST_F(FrameRendererTest, HigherSortingOrderDrawsOnTop) {
    GameObject& front = MakeCanvas(5);
    MakeBox(front, "Front", {0, 0}, {400, 400}).AddComponent<Image>().color = {0, 1, 0, 1};
    GameObject& back = MakeCanvas(0); // created later, but sorted below
    MakeBox(back, "Back", {0, 0}, {800, 800}).AddComponent<Image>().color = {0, 0, 1, 1};
    FrameRenderer renderer;
    PixelCanvas& picture = Picture(960, 540);
    renderer.Render(engine(), picture);
    EXPECT_TRUE(Near(At({480, 270}), {0, 1, 0, 1}, 0.02f));
    EXPECT_TRUE(Near(At({480 - 180, 270}), {0, 0, 1, 1}, 0.02f));
}

// A camera turned and moved off the origin looks at a car; the car's body shows where the
// camera's own WorldToScreenPoint says, lengthwise along the car's heading.
TEST_F(FrameRendererTest, DrawsACarShapeWhereTheCameraMapsIt) {
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().localPosition = {10, 30, 5};
    eye.transform().localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 12;

    GameObject& car = GameObject::Create("Car");
    car.transform().localPosition = {14, 0, 8};
    car.transform().localRotation = glm::angleAxis(glm::radians(-50.0f), glm::vec3(0, 1, 0));
    ShapeRenderer& body = car.AddComponent<ShapeRenderer>();
    body.shape = ShapeRenderer::Shape::RoundedRectangle;
    body.size = {2, 4.4f};
    body.cornerRadius = 0.4f;
    body.color = {0.1f, 0.3f, 0.95f, 1};
    body.layer = 1;

    FrameRenderer renderer;
    PixelCanvas& picture = Picture(800, 600);
    renderer.Render(engine(), picture);
    ASSERT_EQ(renderer.shapesDrawn(), 1u);

    const glm::vec4 blue = body.color;
    const glm::vec3 forward = car.transform().forward();
    const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
    auto screen = [&](glm::vec3 world) { return camera.WorldToScreenPoint(world, {800, 600}); };
    const glm::vec3 centre = car.transform().position();
    EXPECT_TRUE(Near(At(screen(centre)), blue, 0.03f));
    EXPECT_TRUE(Near(At(screen(centre + forward * 1.8f)), blue, 0.03f)); // along the length: body
    EXPECT_TRUE(Near(At(screen(centre - forward * 1.8f)), blue, 0.03f));
    EXPECT_FALSE(Near(At(screen(centre + right * 1.6f)), blue, 0.2f)); // beside it: sand
    EXPECT_FALSE(Near(At(screen(glm::vec3(6, 0, 2))), blue, 0.2f));    // elsewhere: sand
}

TEST_F(FrameRendererTest, TintsAShapeByItsMaterialBaseColour) {
    GameObject& camera = GameObject::Create("Camera");
    camera.AddComponent<Camera>().orthographicSize = 5;
    GameObject& car = GameObject::Create("Car");
    ShapeRenderer& body = car.AddComponent<ShapeRenderer>();
    body.size = {3, 3};
    auto paint = std::make_shared<Material>("Paint");
    paint->color = {1.0f, 0.5f, 0.0f, 1.0f};
    car.AddComponent<MeshRenderer>().SetSharedMaterial(paint);
    FrameRenderer renderer;
    PixelCanvas& picture = Picture(400, 400);
    renderer.Render(engine(), picture);
    EXPECT_TRUE(Near(At({200, 200}), {1.0f, 0.5f, 0.0f, 1}, 0.03f));
}

TEST_F(FrameRendererTest, PaintingInBandsGivesTheSamePictureAsPaintingWhole) {
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().localRotation = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
    eye.AddComponent<Camera>().orthographicSize = 6;
    for (int i = 0; i < 12; ++i) {
        GameObject& prop = GameObject::Create("Prop");
        prop.transform().localPosition = {static_cast<float>(i % 4) * 3 - 4.5f, 0,
                                          static_cast<float>(i / 4) * 3 - 3};
        prop.transform().localScale = {1.0f + 0.2f * static_cast<float>(i % 3), 1, 1};
        ShapeRenderer& shape = prop.AddComponent<ShapeRenderer>();
        shape.shape = static_cast<ShapeRenderer::Shape>(i % 5);
        shape.size = {2.2f, 2.6f};
        shape.points = {{-1, -1}, {1, -1}, {0, 1.2f}};
        shape.outlineWidth = 0.15f;
        shape.layer = i % 2;
    }
    MakeButton(MakeCanvas());
    std::vector<std::uint32_t> whole;
    for (int helpers : {0, 3}) {
        FrameRenderer renderer(helpers);
        PixelCanvas& picture = Picture(331, 207); // rows that do not split evenly
        renderer.Render(engine(), picture);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < picture.height(); ++y) {
            pixels.insert(pixels.end(), picture.row(y), picture.row(y) + picture.width());
        }
        if (helpers == 0) {
            whole = pixels;
        } else {
            EXPECT_TRUE(pixels == whole);
        }
    }
}

TEST_F(FrameRendererTest, GroundIsWarmSandWithVisibleRelief) {
    GameObject::Create("Camera").AddComponent<Camera>().orthographicSize = 30;
    FrameRenderer renderer;
    PixelCanvas& picture = Picture(320, 240);
    renderer.Render(engine(), picture);
    float darkest = 1.0f, brightest = 0.0f;
    for (int y = 0; y < 240; y += 4) {
        for (int x = 0; x < 320; x += 4) {
            const glm::vec4 c = picture.PixelColor(x, y);
            ASSERT_GT(c.x, c.z) << "sand is warm: more red than blue at " << x << "," << y;
            darkest = std::min(darkest, c.y);
            brightest = std::max(brightest, c.y);
        }
    }
    EXPECT_GT(brightest - darkest, 0.05f); // dunes and ripples, not a flat fill
}

} // namespace

#endif
