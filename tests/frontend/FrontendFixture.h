#pragma once
// FrontendFixture: a fresh engine with the game's types, a picture drawn by SDL's software renderer
// (the same path as the window's) of a chosen size, and
// builders for the small UI and world scenes the front-end tests draw and click.

#ifdef SANDLINE_HAS_FRONTEND

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/SoftwarePicture.h"
#include "game/GameTypes.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <string>

class FrontendFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
    }

    void TearDown() override {
        renderer_.reset();
        EngineTest::TearDown();
    }

    /// A picture of width x height with its FrameRenderer; the engine's Screen set to match. The
    /// same size again keeps the picture and renderer.
    FrameRenderer& Picture(int width, int height) {
        Screen::SetResolution(width, height);
        if (!renderer_ || picture_.width() != width || picture_.height() != height) {
            renderer_.reset();
            std::string error;
            if (!picture_.Create(width, height, error)) {
                ADD_FAILURE() << error;
            }
            renderer_ = std::make_unique<FrameRenderer>(picture_.renderer());
        }
        return *renderer_;
    }
    /// Draws the engine's frame into the picture.
    FrameRenderer& Draw(int width, int height) {
        FrameRenderer& renderer = Picture(width, height);
        renderer.Render(engine());
        return renderer;
    }

    static GameObject& MakeCanvas(int sortingOrder = 0) {
        GameObject& root = GameObject::Create("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return root;
    }

    /// A rectangle in reference units (1920x1080) centred at `centre` from the canvas centre.
    static GameObject& MakeBox(GameObject& parent, const char* name, glm::vec2 centre, glm::vec2 size) {
        GameObject& box = GameObject::Create(name, parent.transform());
        RectTransform& rect = box.AddComponent<RectTransform>();
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        return box;
    }

    /// A red button with a white centred "PLAY" label; its image is the state tint's target.
    static Button& MakeButton(GameObject& canvas, glm::vec2 centre = {0, 0}, glm::vec2 size = {600, 200}) {
        GameObject& object = MakeBox(canvas, "PlayButton", centre, size);
        Image& image = object.AddComponent<Image>();
        image.color = {0.9f, 0.1f, 0.1f, 1.0f};
        Button& button = object.AddComponent<Button>();
        button.targetGraphic = Ref<Graphic>(image);
        GameObject& label = GameObject::Create("Label", object.transform());
        RectTransform& rect = label.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.sizeDelta = {0, 0};
        Text& text = label.AddComponent<Text>();
        text.SetText("PLAY");
        text.fontSize = 80;
        text.alignment = TextAnchor::MiddleCenter;
        text.color = {1, 1, 1, 1};
        text.raycastTarget = false;
        return button;
    }

    /// How many pixels inside `rect` (screen pixels) are within `tolerance` of `color`.
    int CountNear(const UiRect& rect, glm::vec4 color, float tolerance = 0.08f) const {
        int count = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.yMax()); ++y) {
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); ++x) {
                if (Near(picture_.PixelColor(x, y), color, tolerance)) {
                    ++count;
                }
            }
        }
        return count;
    }

    static bool Near(glm::vec4 a, glm::vec4 b, float tolerance = 0.08f) {
        return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
               std::abs(a.z - b.z) <= tolerance;
    }

    glm::vec4 At(glm::vec2 point) const {
        return picture_.PixelColor(static_cast<int>(point.x), static_cast<int>(point.y));
    }

    SoftwarePicture picture_;

private:
    std::unique_ptr<FrameRenderer> renderer_;
};

#endif
