#ifdef SANDLINE_HAS_FRONTEND

#include "frontend/input/InputRouter.h"

#include "engine/platform/PlatformService.h"
#include "sdk/vehicle/PlayerDrivingInput.h"
#include "tests/frontend/FrontendFixture.h"

namespace {

class InputRouterTest : public FrontendFixture {
protected:
    static SDL_Event Mouse(Uint32 type, glm::vec2 at) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = static_cast<Sint32>(at.x);
            event.motion.y = static_cast<Sint32>(at.y);
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<Sint32>(at.x);
            event.button.y = static_cast<Sint32>(at.y);
        }
        return event;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        return event;
    }
    void Click(InputRouter& input, glm::vec2 at) {
        input.Handle(engine(), Mouse(SDL_MOUSEBUTTONDOWN, at));
        input.Handle(engine(), Mouse(SDL_MOUSEBUTTONUP, at));
    }
};

TEST_F(InputRouterTest, AClickAtAButtonsScreenPositionFiresItsEvent) {
    Picture(960, 540);
    GameObject& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, {300, 100});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    InputRouter input;
    const glm::vec2 centre = button.GetComponent<RectTransform>()->GetScreenCenter();

    Click(input, centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(PlatformService::Get().device().GetPointerPosition(), glm::floor(centre));
    Click(input, {20, 20}); // empty screen
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouterTest, WindowCoordinatesAreScaledToThePicture) {
    Picture(1920, 1080); // a high-DPI window twice the size of its coordinates
    GameObject& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, {300, 100});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    InputRouter input;
    input.pointerScale = {2, 2};
    Click(input, button.GetComponent<RectTransform>()->GetScreenCenter() / 2.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouterTest, ReleasingAwayFromThePressedButtonCancelsTheClick) {
    Picture(960, 540);
    GameObject& canvas = MakeCanvas();
    Button& button = MakeButton(canvas);
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    InputRouter input;
    const glm::vec2 centre = button.GetComponent<RectTransform>()->GetScreenCenter();

    input.Handle(engine(), Mouse(SDL_MOUSEBUTTONDOWN, centre));
    EXPECT_TRUE(button.isPointerDown());
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Pressed);
    input.Handle(engine(), Mouse(SDL_MOUSEBUTTONUP, {10, 10}));
    EXPECT_FALSE(button.isPointerDown());
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputRouterTest, HoverFollowsThePointerAndSomethingOnTopTakesTheClick) {
    Picture(960, 540);
    GameObject& canvas = MakeCanvas();
    Button& button = MakeButton(canvas);
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    InputRouter input;
    const glm::vec2 centre = button.GetComponent<RectTransform>()->GetScreenCenter();

    input.Handle(engine(), Mouse(SDL_MOUSEMOTION, centre));
    EXPECT_TRUE(button.isPointerInside());
    input.Handle(engine(), Mouse(SDL_MOUSEMOTION, {5, 5}));
    EXPECT_FALSE(button.isPointerInside());

    GameObject& popup = MakeCanvas(10);
    MakeBox(popup, "Shade", {0, 0}, {1920, 1080}).AddComponent<Image>().color = {0, 0, 0, 0.5f};
    Click(input, centre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputRouterTest, KeysReachTheDeviceAndDriveTheCar) {
    Picture(960, 540);
    InputRouter input;
    input.Handle(engine(), Key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(PlatformService::Get().device().GetKeyDown("escape"));

    struct Case {
        SDL_Keycode key;
        float throttle;
        float steer;
        bool handbrake;
        bool nitro;
    };
    const Case cases[] = {
        {SDLK_UP, 1, 0, false, false},    {SDLK_w, 1, 0, false, false},     {SDLK_DOWN, -1, 0, false, false},
        {SDLK_s, -1, 0, false, false},    {SDLK_LEFT, 0, -1, false, false}, {SDLK_a, 0, -1, false, false},
        {SDLK_RIGHT, 0, 1, false, false}, {SDLK_d, 0, 1, false, false},     {SDLK_SPACE, 0, 0, true, false},
        {SDLK_LSHIFT, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        input.Handle(engine(), Key(SDL_KEYDOWN, c.key));
        EXPECT_EQ(PlayerDrivingInput::throttle, c.throttle) << SDL_GetKeyName(c.key);
        EXPECT_EQ(PlayerDrivingInput::steer, c.steer) << SDL_GetKeyName(c.key);
        EXPECT_EQ(PlayerDrivingInput::handbrake, c.handbrake) << SDL_GetKeyName(c.key);
        EXPECT_EQ(PlayerDrivingInput::nitro, c.nitro) << SDL_GetKeyName(c.key);
        input.Handle(engine(), Key(SDL_KEYUP, c.key));
        EXPECT_EQ(PlayerDrivingInput::throttle, 0.0f);
        EXPECT_EQ(PlayerDrivingInput::steer, 0.0f);
    }
}

TEST_F(InputRouterTest, KeysThatDoNotDriveLeaveOtherDrivingInputAlone) {
    InputRouter input;
    PlayerDrivingInput::throttle = 1.0f; // held by the on-screen pedal
    input.Handle(engine(), Key(SDL_KEYDOWN, SDLK_p));
    input.Handle(engine(), Key(SDL_KEYUP, SDLK_p));
    EXPECT_EQ(PlayerDrivingInput::throttle, 1.0f);
}

TEST(GamepadInputTest, SticksHaveADeadZoneAndReachFullTravel) {
    EXPECT_EQ(GamepadInput::AxisValue(0), 0.0f);
    EXPECT_EQ(GamepadInput::AxisValue(3000), 0.0f);
    EXPECT_FLOAT_EQ(GamepadInput::AxisValue(32767), 1.0f);
    EXPECT_FLOAT_EQ(GamepadInput::AxisValue(-32768), -1.0f);
    EXPECT_GT(GamepadInput::AxisValue(16000), 0.3f);
}

} // namespace

#endif
