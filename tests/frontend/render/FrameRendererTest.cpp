#ifdef SANDLINE_HAS_FRONTEND

#include "frontend/render/FrameRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "sdk/spline/RoadRibbon.h"
#include "sdk/spline/SplinePath.h"
#include "tests/frontend/FrontendFixture.h"

#include <algorithm>
#include <cstdint>
#include <glm/ext/vector_double3.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace {

class FrameRendererTest : public FrontendFixture {};

TEST_F(FrameRendererTest, DrawsAButtonInItsColourWithItsLabelInTheTextColour) {
    GameObject& canvas = MakeCanvas();
    Button& button = MakeButton(canvas);
    Draw(960, 540);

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

// Each state must look different enough for a player to see it: hovered lighter, pressed darker,
// disabled greyer than the normal button, whose colour is its own.
struct StateCase {
    const char* name;
    bool hovered;
    bool pressed;
    bool interactable;
    float minBrightening; // the state's brightness minus the normal one
    float maxBrightening;
    float maxSaturation;
};

class ButtonStateTest : public FrontendFixture, public ::testing::WithParamInterface<StateCase> {};

float Brightness(glm::vec4 c) {
    return (c.x + c.y + c.z) / 3.0f;
}
float Saturation(glm::vec4 c) {
    return std::max({c.x, c.y, c.z}) - std::min({c.x, c.y, c.z});
}

TEST_P(ButtonStateTest, ShowsItsStateToThePlayer) {
    const StateCase& c = GetParam();
    Picture(960, 540);
    Button& button = MakeButton(MakeCanvas());
    const UiRect rect = button.GetComponent<RectTransform>()->GetScreenRect();
    const glm::vec2 corner{rect.x + 12, rect.y + 12};
    Draw(960, 540);
    const glm::vec4 normal = At(corner);
    EXPECT_TRUE(Near(normal, {0.9f, 0.1f, 0.1f, 1}, 0.08f)) << "a normal button shows its own colour";

    button.SetPointerInside(c.hovered);
    button.SetPointerDown(c.pressed);
    button.interactable = c.interactable;
    Draw(960, 540);
    const glm::vec4 shown = At(corner);
    const float brightening = Brightness(shown) - Brightness(normal);
    EXPECT_GE(brightening, c.minBrightening);
    EXPECT_LE(brightening, c.maxBrightening);
    EXPECT_LE(Saturation(shown), c.maxSaturation);
}

INSTANTIATE_TEST_SUITE_P(States, ButtonStateTest,
                         ::testing::Values(StateCase{"Hovered", true, false, true, 0.04f, 1.0f, 1.0f},
                                           StateCase{"Pressed", true, true, true, -1.0f, -0.04f, 1.0f},
                                           StateCase{"Disabled", false, false, false, -1.0f, 1.0f, 0.4f}),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return info.param.name; });

// Scenes seldom name a target graphic: the button's own image shows the state then.
TEST_F(FrameRendererTest, AButtonWithoutATargetGraphicShowsItsStateOnItsOwnImage) {
    Picture(960, 540);
    Button& button = MakeButton(MakeCanvas());
    button.targetGraphic = nullptr;
    const UiRect rect = button.GetComponent<RectTransform>()->GetScreenRect();
    const glm::vec2 corner{rect.x + 12, rect.y + 12};
    Draw(960, 540);
    const glm::vec4 normal = At(corner);
    button.SetPointerInside(true);
    Draw(960, 540);
    EXPECT_GT(Brightness(At(corner)), Brightness(normal) + 0.04f);
}

TEST_F(FrameRendererTest, FadesUiByCanvasGroupAlphaAndHidesDisabledCanvases) {
    GameObject& canvas = MakeCanvas();
    GameObject& box = MakeBox(canvas, "Box", {0, 0}, {400, 400});
    box.AddComponent<Image>().color = {0, 0, 1, 1};
    CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
    const glm::vec2 centre{480, 270};

    group.alpha = 1.0f;
    Draw(960, 540);
    EXPECT_TRUE(Near(At(centre), {0, 0, 1, 1}, 0.02f));

    group.alpha = 0.5f;
    Draw(960, 540);
    const glm::vec4 half = At(centre); // half blue, half the sand behind it
    EXPECT_GT(half.x, 0.15f);
    EXPECT_LT(half.x, 0.5f);
    EXPECT_GT(half.z, 0.5f);
    EXPECT_LT(half.z, 0.85f);

    canvas.GetComponent<Canvas>()->SetEnabled(false);
    Draw(960, 540);
    EXPECT_FALSE(Near(At(centre), {0, 0, 1, 1}, 0.3f));
}

TEST_F(FrameRendererTest, HigherSortingOrderDrawsOnTop) {
    GameObject& front = MakeCanvas(5);
    MakeBox(front, "Front", {0, 0}, {400, 400}).AddComponent<Image>().color = {0, 1, 0, 1};
    GameObject& back = MakeCanvas(0); // created later, but sorted below
    MakeBox(back, "Back", {0, 0}, {800, 800}).AddComponent<Image>().color = {0, 0, 1, 1};
    Draw(960, 540);
    EXPECT_TRUE(Near(At({480, 270}), {0, 1, 0, 1}, 0.02f));
    EXPECT_TRUE(Near(At({480 - 180, 270}), {0, 0, 1, 1}, 0.02f));
}

// A camera turned and moved off the origin looks at a car; the car's body shows where the
// camera's own WorldToScreenPoint says, lengthwise along the car's heading.
TEST_F(FrameRendererTest, DrawsACarShapeWhereTheCameraMapsIt) {
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().SetLocalPosition({10, 30, 5});
    eye.transform().SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 12;

    GameObject& car = GameObject::Create("Car");
    car.transform().SetLocalPosition({14, 0, 8});
    car.transform().SetLocalRotation(glm::angleAxis(glm::radians(-50.0f), glm::vec3(0, 1, 0)));
    ShapeRenderer& body = car.AddComponent<ShapeRenderer>();
    body.shape = ShapeRenderer::Shape::RoundedRectangle;
    body.size = {2, 4.4f};
    body.cornerRadius = 0.4f;
    body.color = {0.1f, 0.3f, 0.95f, 1};
    body.layer = 1;

    FrameRenderer& renderer = Draw(800, 600);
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
    Draw(400, 400);
    EXPECT_TRUE(Near(At({200, 200}), {1.0f, 0.5f, 0.0f, 1}, 0.03f));
}

// Each kind of shape covers what it should and leaves the sand where it should: the hole of a
// ring, the notch of a concave polygon, the fill inside an outline.
struct ShapeCase {
    const char* name;
    ShapeRenderer::Shape shape;
    glm::vec2 filled;   // metres from the shape's centre, in its colour
    glm::vec2 sand;     // ... the ground shows
    glm::vec2 outlined; // ... the outline colour (same as filled when there is no outline)
};

class ShapeCoverageTest : public FrontendFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeCoverageTest, FillsTheShapeAndNothingElse) {
    const ShapeCase& c = GetParam();
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().SetLocalPosition({0, 20, 0});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 5; // 40 pixels a metre on a 400 x 400 picture
    GameObject& object = GameObject::Create("Shape");
    ShapeRenderer& shape = object.AddComponent<ShapeRenderer>();
    shape.shape = c.shape;
    shape.size = {6, 4};
    shape.cornerRadius = 1.0f;
    shape.ringWidth = 1.0f;
    shape.points = {{-3, -3}, {3, -3}, {3, 3}, {1, 3}, {1, -1}, {-3, -1}}; // an L
    shape.color = {0.1f, 0.3f, 0.9f, 1};
    shape.outlineColor = {0.9f, 0.9f, 0.1f, 1};
    shape.outlineWidth = c.outlined == c.filled ? 0.0f : 0.3f;
    Draw(400, 400);
    auto at = [&](glm::vec2 metres) {
        return At(camera.WorldToScreenPoint({metres.x, 0, metres.y}, {400, 400}));
    };
    EXPECT_TRUE(Near(at(c.filled), shape.color, 0.03f)) << "inside";
    EXPECT_FALSE(Near(at(c.sand), shape.color, 0.3f)) << "outside";
    if (c.outlined != c.filled) {
        EXPECT_TRUE(Near(at(c.outlined), shape.outlineColor, 0.05f)) << "the outline band";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeCoverageTest,
    ::testing::Values(
        ShapeCase{"Rectangle", ShapeRenderer::Shape::Rectangle, {2.8f, 1.8f}, {3.2f, 0}, {2.8f, 1.8f}},
        ShapeCase{
            "RoundedCornerIsCut", ShapeRenderer::Shape::RoundedRectangle, {0, 0}, {2.85f, 1.85f}, {0, 0}},
        ShapeCase{"Circle", ShapeRenderer::Shape::Circle, {2.0f, 2.0f}, {2.2f, 2.2f}, {2.0f, 2.0f}},
        ShapeCase{"RingHasAHole", ShapeRenderer::Shape::Ring, {2.5f, 0}, {0, 0}, {2.5f, 0}},
        ShapeCase{"ConcavePolygonKeepsItsNotch", ShapeRenderer::Shape::Polygon, {2, 2}, {-1, 1}, {2, 2}},
        ShapeCase{
            "OutlineIsABandInsideTheEdge", ShapeRenderer::Shape::Rectangle, {0, 0}, {3.2f, 0}, {2.9f, 0}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// A raised shape's shadow darkens the ground layer (sand and roads) beside it, but never a raised
// shape next to it: a car's shadow does not fall on the car beside it.
TEST_F(FrameRendererTest, ShadowsFallOnTheGroundLayerOnly) {
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().SetLocalPosition({0, 20, 0});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 5;
    auto make = [](const char* name, glm::vec3 at, glm::vec2 size, int layer, glm::vec4 color) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetLocalPosition(at);
        ShapeRenderer& shape = object.AddComponent<ShapeRenderer>();
        shape.size = size;
        shape.layer = layer;
        shape.color = color;
        return &shape;
    };
    const glm::vec4 road{0.5f, 0.5f, 0.5f, 1};
    const glm::vec4 neighbour{0.2f, 0.8f, 0.2f, 1};
    make("Road", {0, 0, 0}, {10, 10}, 0, road);
    make("Caster", {-1.5f, 0, 0}, {2, 2}, 2, {0.9f, 0.1f, 0.1f, 1});
    // Lower in the draw order than the caster, and just where its shadow falls.
    make("Neighbour", {0.5f, 0, -1.6f}, {2, 2}, 1, neighbour);
    Draw(400, 400);
    auto at = [&](glm::vec3 world) { return At(camera.WorldToScreenPoint(world, {400, 400})); };
    // Down and to the right of the caster, on the road: darker than bare road.
    const glm::vec4 shaded = at({-1.5f, 0, -1.15f});
    EXPECT_LT(shaded.x, road.x - 0.05f) << "the road under the shadow";
    EXPECT_TRUE(Near(at({-0.4f, 0, -1.0f}), neighbour, 0.01f)) << "the neighbouring shape is not shaded";
}

// A road far longer than the picture, turned, and a prop wholly off it: what shows is drawn where
// the camera maps it; the rest costs nothing and draws nothing.
TEST_F(FrameRendererTest, ShapesReachingFarOffThePictureShowTheirVisiblePart) {
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().SetLocalPosition({0, 20, 0});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 5;
    GameObject& road = GameObject::Create("Road");
    road.transform().SetLocalRotation(glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0)));
    ShapeRenderer& strip = road.AddComponent<ShapeRenderer>();
    strip.size = {3, 4000};
    strip.color = {0.4f, 0.4f, 0.45f, 1};
    GameObject& far = GameObject::Create("FarProp");
    far.transform().SetLocalPosition({300, 0, 0});
    far.AddComponent<ShapeRenderer>().size = {2, 2};
    FrameRenderer& renderer = Draw(400, 400);
    EXPECT_EQ(renderer.shapesDrawn(), 1u) << "the prop off the picture is skipped";
    const glm::vec3 along = road.transform().forward();
    const glm::vec3 across = glm::cross(glm::vec3(0, 1, 0), along);
    auto at = [&](glm::vec3 world) { return At(camera.WorldToScreenPoint(world, {400, 400})); };
    for (const float t : {-4.0f, 0.0f, 4.0f}) {
        EXPECT_TRUE(Near(at(along * t), strip.color, 0.02f)) << "on the road at " << t;
        EXPECT_FALSE(Near(at(along * t + across * 2.5f), strip.color, 0.2f)) << "beside it at " << t;
    }
}

// A bent road laid as a ribbon over a sand shape: the road's colour on its centre line, its edge
// band at its sides, the sand beyond, and a car-sized shape on layer 0 drawn over the road.
TEST_F(FrameRendererTest, ARoadRibbonLiesOverTheSandWithItsEdgesAndUnderTheCars) {
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().SetLocalPosition({-5, 20, 4});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 16;
    GameObject& sandObject = GameObject::Create("Sand");
    ShapeRenderer& sand = sandObject.AddComponent<ShapeRenderer>();
    sand.size = {100, 100};
    sand.layer = -10;
    sand.color = {0.85f, 0.72f, 0.5f, 1};
    GameObject& road = GameObject::Create("Road");
    SplinePath& path = road.AddComponent<SplinePath>();
    path.points = {{-40, 0, 0}, {-25, 0, 0}, {-10, 0, 0}, {0, 0, 0}, {20, 0, 15}, {40, 0, 15}};
    RoadRibbon& ribbon = road.AddComponent<RoadRibbon>();
    ribbon.width = 4;
    ribbon.edgeWidth = 0.5f;
    ribbon.markingWidth = 0;
    ribbon.color = {0.35f, 0.33f, 0.32f, 1};
    ribbon.edgeColor = {0.95f, 0.95f, 0.9f, 1};
    GameObject& car = GameObject::Create("Car");
    car.transform().SetLocalPosition({-15, 0, 0});
    ShapeRenderer& body = car.AddComponent<ShapeRenderer>();
    body.size = {1.5f, 1.5f};
    body.color = {0.1f, 0.2f, 0.9f, 1};
    Draw(400, 400);
    auto at = [&](glm::vec3 world) { return At(camera.WorldToScreenPoint(world, {400, 400})); };
    for (const float x : {-19.0f, -12.0f}) {
        EXPECT_TRUE(Near(at({x, 0, 0}), ribbon.color, 0.02f)) << "on the centre line at " << x;
        EXPECT_TRUE(Near(at({x, 0, 1.75f}), ribbon.edgeColor, 0.02f)) << "the edge band at " << x;
        EXPECT_TRUE(Near(at({x, 0, -1.75f}), ribbon.edgeColor, 0.02f)) << "the other edge at " << x;
        EXPECT_TRUE(Near(at({x, 0, 3.0f}), sand.color, 0.02f)) << "sand beside the road at " << x;
        EXPECT_TRUE(Near(at({x, 0, -3.0f}), sand.color, 0.02f)) << "sand on the other side at " << x;
    }
    const glm::vec3 bend = path.PointAt(52.0f);
    EXPECT_TRUE(Near(at(bend), ribbon.color, 0.02f)) << "the road follows the curve";
    EXPECT_TRUE(Near(at({-15, 0, 0}), body.color, 0.02f)) << "the car is drawn over the road";
}

TEST_F(FrameRendererTest, TheCoinSpriteIsDrawnArtTintedByTheImageColour) {
    Picture(960, 540);
    GameObject& canvas = MakeCanvas();
    GameObject& box = MakeBox(canvas, "Coin", {0, 0}, {400, 400});
    Image& image = box.AddComponent<Image>();
    image.sprite = "coin";
    image.color = {1.0f, 0.83f, 0.3f, 1};
    Draw(960, 540);
    const UiRect rect = box.GetComponent<RectTransform>()->GetScreenRect();
    const glm::vec4 sand = At({rect.x - 10, rect.y - 10});
    EXPECT_TRUE(Near(At({rect.x + 2, rect.y + 2}), sand, 0.03f)) << "round: the corner shows what is behind";
    float darkest = 1.0f, brightest = 0.0f;
    for (float t = 0.1f; t < 0.9f; t += 0.02f) {
        const glm::vec4 c = At({rect.x + rect.width * t, rect.center().y});
        EXPECT_GT(c.x, c.z + 0.2f) << "gold, at " << t;
        darkest = std::min(darkest, c.y);
        brightest = std::max(brightest, c.y);
    }
    EXPECT_GT(brightest - darkest, 0.1f) << "a rim, a face and a star, not a flat disc";
}

// The sound button's two sprites: a white symbol at the card's left end, different for on and off,
// on a card in the image's colour.
TEST_F(FrameRendererTest, TheSoundIconsShowOnAndOffApart) {
    Picture(960, 540);
    GameObject& canvas = MakeCanvas();
    GameObject& box = MakeBox(canvas, "Sound", {0, 0}, {400, 144});
    Image& image = box.AddComponent<Image>();
    image.color = {0.1f, 0.6f, 0.55f, 1};
    const UiRect rect = box.GetComponent<RectTransform>()->GetScreenRect();
    const UiRect symbol{rect.x, rect.y, rect.height, rect.height};
    std::vector<std::uint32_t> shown[2];
    int index = 0;
    for (const char* sprite : {"icon_sound_on", "icon_sound_off"}) {
        image.sprite = sprite;
        Draw(960, 540);
        EXPECT_GT(CountNear(symbol, {1, 1, 1, 1}, 0.1f), 20) << sprite << ": a white symbol";
        EXPECT_TRUE(Near(At({rect.xMax() - 20, rect.center().y}), image.color, 0.08f))
            << sprite << ": the card";
        for (int y = static_cast<int>(symbol.y); y < static_cast<int>(symbol.yMax()); ++y) {
            for (int x = static_cast<int>(symbol.x); x < static_cast<int>(symbol.xMax()); ++x) {
                shown[index].push_back(picture_.Pixel(x, y));
            }
        }
        ++index;
    }
    EXPECT_NE(shown[0], shown[1]) << "on and off look different";
    EXPECT_FALSE(Logged("no picture for the sprite"));
}

TEST_F(FrameRendererTest, AnUnknownSpriteShowsItsPlainColourAndIsReportedOnce) {
    GameObject& canvas = MakeCanvas();
    for (float x : {-300.0f, 300.0f}) {
        MakeBox(canvas, "Icon", {x, 0}, {200, 200}).AddComponent<Image>().sprite = "no_such_picture";
    }
    canvas.children()[0]->GetComponent<Image>()->color = {0, 0.8f, 0, 1};
    Picture(960, 540);
    Draw(960, 540);
    Draw(960, 540);
    const UiRect rect = canvas.children()[0]->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_TRUE(Near(At(rect.center()), {0, 0.8f, 0, 1}, 0.02f));
    int reports = 0;
    for (const LogRecord& record : Log::History()) {
        reports += record.message.find("no_such_picture") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
}

TEST_F(FrameRendererTest, GroundIsWarmSandWithVisibleRelief) {
    GameObject::Create("Camera").AddComponent<Camera>().orthographicSize = 30;
    Draw(320, 240);
    float darkest = 1.0f, brightest = 0.0f;
    for (int y = 0; y < 240; y += 4) {
        for (int x = 0; x < 320; x += 4) {
            const glm::vec4 c = picture_.PixelColor(x, y);
            ASSERT_GT(c.x, c.z) << "sand is warm: more red than blue at " << x << "," << y;
            darkest = std::min(darkest, c.y);
            brightest = std::max(brightest, c.y);
        }
    }
    EXPECT_GT(brightest - darkest, 0.05f); // dunes and ripples, not a flat fill
}

// At the race camera's zoom the sand is not one flat colour: dunes lit on their sunward slopes and
// shaded on their slip faces, in every part of the course, while on average it stays the camera's
// own colour, so a scene's sand colour and the road's contrast against it keep their meaning.
TEST_F(FrameRendererTest, AtTheRaceZoomTheSandShowsLitDunesAndShadeAroundTheCamerasColour) {
    GameObject& eye = GameObject::Create("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 32;
    camera.backgroundColor = {0.89f, 0.77f, 0.56f, 1.0f};
    glm::dvec3 sum{0.0};
    int samples = 0;
    for (const glm::vec3 at : {glm::vec3(0, 40, -146), glm::vec3(292, 40, 15), glm::vec3(-150, 40, 146),
                               glm::vec3(-292, 40, -40)}) {
        eye.transform().SetPosition(at);
        Draw(320, 180);
        std::vector<float> light;
        for (int y = 0; y < 180; y += 3) {
            for (int x = 0; x < 320; x += 3) {
                const glm::vec4 c = picture_.PixelColor(x, y);
                light.push_back(0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z);
                sum += glm::dvec3(c);
                ++samples;
            }
        }
        std::sort(light.begin(), light.end());
        const float shade = light[light.size() / 20], lit = light[light.size() * 19 / 20];
        EXPECT_GT(lit - shade, 0.12f) << "dune light and shade around " << at.x << ", " << at.z;
    }
    const glm::vec3 mean = glm::vec3(sum / static_cast<double>(samples));
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(mean[k], camera.backgroundColor[k], 0.05f) << "channel " << k;
    }
}

// A sand shape covering the whole picture starts the frame as its colour: nothing under it (the
// ground, lower sand shapes) may show, and where it falls short of the picture the ground must.
struct FloorCase {
    const char* name;
    ShapeRenderer::Shape shape;
    glm::vec2 size;   // metres; the picture is 40 x 30 m
    glm::vec2 centre; // metres
    float turn;       // radians about the vertical
    float alpha;
    bool covers;         // the floor's colour everywhere
    glm::vec2 uncovered; // pixel that shows the ground when it does not
};

class FloorCoverTest : public FrontendFixture, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(FloorCoverTest, HidesWhatIsUnderItOnlyWhereItCovers) {
    const FloorCase& c = GetParam();
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().SetLocalPosition({0, 20, 0});
    eye.AddComponent<Camera>().orthographicSize = 15; // 10 pixels a metre on 400 x 300
    GameObject& below = GameObject::Create("Below");
    ShapeRenderer& lower = below.AddComponent<ShapeRenderer>();
    lower.size = {8, 8};
    lower.layer = -20;
    lower.color = {0.1f, 0.8f, 0.2f, 1};
    GameObject& floorObject = GameObject::Create("Floor");
    floorObject.transform().SetLocalPosition({c.centre.x, 0, c.centre.y});
    floorObject.transform().SetLocalRotation(glm::angleAxis(c.turn, glm::vec3(0, 1, 0)));
    ShapeRenderer& floor = floorObject.AddComponent<ShapeRenderer>();
    floor.shape = c.shape;
    floor.size = c.size;
    floor.cornerRadius = 6.0f;
    floor.layer = -10;
    floor.color = {0.6f, 0.3f, 0.6f, c.alpha};
    Draw(400, 300);
    int off = 0;
    for (int y = 0; y < 300; y += 5) {
        for (int x = 0; x < 400; x += 5) {
            off += Near(picture_.PixelColor(x, y), floor.color, 0.01f) ? 0 : 1;
        }
    }
    if (c.covers) {
        EXPECT_EQ(off, 0) << "the floor's colour everywhere";
    } else {
        EXPECT_FALSE(Near(At(c.uncovered), floor.color, 0.05f)) << "the ground shows where it falls short";
        EXPECT_TRUE(Near(At({200, 150}), floor.color, 0.01f) || c.alpha < 1.0f) << "the floor in the middle";
    }
    EXPECT_FALSE(Near(At({200, 150}), lower.color, 0.2f)) << "the lower shape stays under the floor";
}

INSTANTIATE_TEST_SUITE_P(
    Floors, FloorCoverTest,
    ::testing::Values(
        FloorCase{"RectangleCovers", ShapeRenderer::Shape::Rectangle, {60, 50}, {0, 0}, 0, 1, true, {}},
        FloorCase{
            "TurnedRectangleCovers", ShapeRenderer::Shape::Rectangle, {80, 80}, {0, 0}, 0.5f, 1, true, {}},
        FloorCase{"RoundedRectangleCovers",
                  ShapeRenderer::Shape::RoundedRectangle,
                  {60, 50},
                  {0, 0},
                  0,
                  1,
                  true,
                  {}},
        FloorCase{"CircleCovers", ShapeRenderer::Shape::Circle, {60, 60}, {0, 0}, 0, 1, true, {}},
        FloorCase{"RectangleShortOfACorner",
                  ShapeRenderer::Shape::Rectangle,
                  {60, 50},
                  {-10.5f, 0},
                  0,
                  1,
                  false,
                  {398, 150}},
        FloorCase{"RoundedCornerInThePicture",
                  ShapeRenderer::Shape::RoundedRectangle,
                  {41, 31},
                  {0, 0},
                  0,
                  1,
                  false,
                  {1, 1}},
        FloorCase{"TranslucentFloorShowsTheGround",
                  ShapeRenderer::Shape::Rectangle,
                  {60, 50},
                  {0, 0},
                  0,
                  0.5f,
                  false,
                  {5, 5}}),
    [](const ::testing::TestParamInfo<FloorCase>& info) { return info.param.name; });

// Ground cells scaled once and then copied must look like the cells stretched onto the picture:
// the first frame stretches them, the next (same scale) copies the kept ones.
TEST_F(FrameRendererTest, TheGroundLooksTheSameWhenItsScaledCellsAreReused) {
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().SetLocalPosition({3.3f, 20, -7.1f});
    eye.AddComponent<Camera>().orthographicSize = 9;
    Draw(320, 240);
    std::vector<glm::vec4> stretched;
    for (int y = 0; y < 240; y += 3) {
        for (int x = 0; x < 320; x += 3) {
            stretched.push_back(picture_.PixelColor(x, y));
        }
    }
    Draw(320, 240);
    int differing = 0;
    std::size_t k = 0;
    for (int y = 0; y < 240; y += 3) {
        for (int x = 0; x < 320; x += 3) {
            differing += Near(picture_.PixelColor(x, y), stretched[k++], 0.04f) ? 0 : 1;
        }
    }
    EXPECT_LE(differing, static_cast<int>(stretched.size() / 100)) << "of " << stretched.size();
}

} // namespace

#endif
