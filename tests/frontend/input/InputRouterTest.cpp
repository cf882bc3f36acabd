/*
 * Feeds SDL events to the input router and checks what comes out: button clicks and hover, device
 * key names, driving input and menu focus. Small helpers build zeroed events, and the tests pass
 * them to the router directly, without a window or an event queue. Key presses on the device last
 * for one frame, so tests that send several keys step the engine between them. Pointer tests set
 * the picture size first, because a button's screen position depends on it.
 */
#ifdef SANDLINE_HAS_FRONTEND

#include "frontend/input/InputRouter.h"

#include "engine/platform/PlatformService.h"
#include "engine/ui/NavigationPanel.h"
#include "engine/ui/UiNavigator.h"
#include "sdk/vehicle/PlayerDrivingInput.h"
#include "tests/frontend/FrontendFixture.h"

namespace {

class InputRouterTest : public FrontendFixture {
protected:
    // SDL_Event is a union, so the position must be written to the member that matches the type:
    // motion for moves, button for presses and releases.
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
    // The event is zeroed, so its repeat count is 0 and it stands for a fresh press, not a held
    // key.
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
    // At half scale the offset of (300, 100) units is 150 pixels right and 50 up from (480, 270),
    // so the centre is (630, 220).
    const glm::vec2 centre = button.GetComponent<RectTransform>()->GetScreenCenter();

    Click(input, centre);
    EXPECT_EQ(clicks, 1);
    // The event carries whole pixels, so the device's position is compared with the centre rounded
    // down.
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
    // The button's centre is at (1260, 440) in the picture, and the event carries (630, 220).
    // Unscaled, that point would miss the button, which starts at x 960.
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
    // The release happens far from the button, yet it must still clear the button's pressed state.
    // Only the click is dropped.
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

    // The second canvas has the higher sorting order, so its full-screen shade lies over the
    // button. Being half transparent does not stop it from taking the click.
    GameObject& popup = MakeCanvas(10);
    MakeBox(popup, "Shade", {0, 0}, {1920, 1080}).AddComponent<Image>().color = {0, 0, 0, 0.5f};
    Click(input, centre);
    EXPECT_EQ(clicks, 0);
}

// Each driving key is tested alone: pressed, compared with its full row, then released. A key that
// set more than its own control would fail on the other columns.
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
        // The release has to come before the next row, or two keys would act together and the
        // expected values would no longer hold.
        input.Handle(engine(), Key(SDL_KEYUP, c.key));
        EXPECT_EQ(PlayerDrivingInput::throttle, 0.0f);
        EXPECT_EQ(PlayerDrivingInput::steer, 0.0f);
    }
}

// The driving input is shared static state that the on-screen controls write as well. The router
// may change it only for keys that drive; resetting it on each key event would cut off a held
// pedal.
TEST_F(InputRouterTest, KeysThatDoNotDriveLeaveOtherDrivingInputAlone) {
    InputRouter input;
    PlayerDrivingInput::throttle = 1.0f; // held by the on-screen pedal
    input.Handle(engine(), Key(SDL_KEYDOWN, SDLK_p));
    input.Handle(engine(), Key(SDL_KEYUP, SDLK_p));
    EXPECT_EQ(PlayerDrivingInput::throttle, 1.0f);
}

SDL_Event PadButton(Uint8 button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = button;
    return event;
}

// Axis values run from -32768 to 32767. On the sticks, positive y means down, which is why 30000
// on the left y axis is expected as "pad down".
SDL_Event PadAxis(Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

TEST_F(InputRouterTest, TheWindowsMenuKeysAndTheControllerNameTheKeysThatScenariosUse) {
    struct Case {
        SDL_Event event;
        const char* key;
    };
    const Case cases[] = {
        {Key(SDL_KEYDOWN, SDLK_ESCAPE), "escape"},
        {Key(SDL_KEYDOWN, SDLK_RETURN), "enter"},
        {Key(SDL_KEYDOWN, SDLK_KP_ENTER), "enter"},
        {Key(SDL_KEYDOWN, SDLK_UP), "up"},
        {Key(SDL_KEYDOWN, SDLK_DOWN), "down"},
        {Key(SDL_KEYDOWN, SDLK_LEFT), "left"},
        {Key(SDL_KEYDOWN, SDLK_RIGHT), "right"},
        {PadButton(SDL_CONTROLLER_BUTTON_A), "pad a"},
        {PadButton(SDL_CONTROLLER_BUTTON_B), "pad b"},
        {PadButton(SDL_CONTROLLER_BUTTON_BACK), "pad back"},
        {PadButton(SDL_CONTROLLER_BUTTON_START), "pad start"},
        {PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP), "pad up"},
        {PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "pad right"},
        {PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000), "pad down"},
        {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000), "pad left"},
    };
    InputRouter input;
    for (const Case& c : cases) {
        input.Handle(engine(), c.event);
        EXPECT_TRUE(PlatformService::Get().device().GetKeyDown(c.key)) << c.key;
        // Ends the frame so this key press is over, then everything held is released. Otherwise a
        // stick left over from one row could affect the next.
        Frames(1);
        input.ReleaseAll();
    }
}

// The values trace one push, a return and a second push: 20000 counts as a step, 30000 and 32767
// are still the same push, 1000 lets go, and 25000 counts again, which makes two.
TEST_F(InputRouterTest, AStickHeldOverTakesOneMenuStepUntilItComesBack) {
    InputRouter input;
    int steps = 0;
    for (const Sint16 value : {20000, 30000, 32767, 1000, 25000}) {
        input.Handle(engine(), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, value));
        steps += PlatformService::Get().device().GetKeyDown("pad down") ? 1 : 0;
        // The press must expire here, or the next value would count the same step again.
        Frames(1);
    }
    EXPECT_EQ(steps, 2);
}

TEST_F(InputRouterTest, ArrowsAndEnterInTheWindowDriveTheMenuFocus) {
    GameObject& canvas = MakeCanvas();
    Button& top = MakeButton(canvas, {0, 200}, {400, 100});
    Button& bottom = MakeButton(canvas, {0, -200}, {400, 100});
    canvas.AddComponent<NavigationPanel>().firstSelected = top;
    int pressed = 0;
    bottom.onClick.AddListener([&] { ++pressed; });
    InputRouter input;
    for (const SDL_Keycode key : {SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}) {
        input.Handle(engine(), Key(SDL_KEYDOWN, key));
        // The frame runs between press and release so that the navigator can act on the key while
        // it is down.
        Frames(1);
        input.Handle(engine(), Key(SDL_KEYUP, key));
    }
    EXPECT_EQ(engine().GetService<UiNavigator>().focused(), &bottom);
    // Return presses the focused button once. The listener is on the bottom button only, so this
    // also confirms where the focus was.
    EXPECT_EQ(pressed, 1);
}

TEST_F(InputRouterTest, AClickInTheWindowPutsTheFocusOnTheButtonAndTheArrowsGoOnFromThere) {
    Picture(960, 540);
    GameObject& canvas = MakeCanvas();
    Button& top = MakeButton(canvas, {0, 300}, {400, 100});
    Button& middle = MakeButton(canvas, {0, 0}, {400, 100});
    Button& bottom = MakeButton(canvas, {0, -300}, {400, 100});
    canvas.AddComponent<NavigationPanel>().firstSelected = top;
    // A pixel in the light band of the focus ring, just left of a button.
    const auto ringed = [&](const Button& button) {
        const UiRect rect = button.GetComponent<RectTransform>()->GetScreenRect();
        // Draws again on each call, so the pixel shows the current focus. The same size keeps the
        // existing picture and renderer.
        Draw(960, 540);
        const glm::vec4 pixel = picture_.PixelColor(static_cast<int>(rect.x - 1.0f),
                                                    static_cast<int>(rect.y + rect.height * 0.5f));
        // High red and green with less blue is a light yellow. The button's own red has far too
        // little green to pass.
        return pixel.x > 0.9f && pixel.y > 0.7f && pixel.z < 0.6f;
    };
    InputRouter input;
    Click(input, middle.GetComponent<RectTransform>()->GetScreenCenter());
    // The click moves the focus even though the panel starts at the top button. The Down key below
    // must therefore reach the bottom one; starting from the top, it would only reach the middle.
    EXPECT_EQ(engine().GetService<UiNavigator>().focused(), &middle);
    EXPECT_FALSE(ringed(middle)) << "a player on the mouse sees no focus ring";
    input.Handle(engine(), Key(SDL_KEYDOWN, SDLK_DOWN));
    Frames(1);
    input.Handle(engine(), Key(SDL_KEYUP, SDLK_DOWN));
    EXPECT_EQ(engine().GetService<UiNavigator>().focused(), &bottom);
    EXPECT_TRUE(ringed(bottom)) << "once on the keys, the ring shows where the focus is";
}

TEST_F(InputRouterTest, AHeldArrowRepeatsItsMenuStepButAHeldEnterPressesOnce) {
    InputRouter input;
    Device& device = PlatformService::Get().device();
    // Builds the event SDL sends while a key is held, which differs from a fresh press only in its
    // repeat count.
    const auto repeatedDown = [](SDL_Keycode key) {
        SDL_Event event = Key(SDL_KEYDOWN, key);
        event.key.repeat = 1;
        return event;
    };
    input.Handle(engine(), repeatedDown(SDLK_DOWN));
    EXPECT_TRUE(device.GetKeyDown("down"));
    Frames(1);
    // A held Return must not count as a new press, or holding it would press one button after
    // another as menus change.
    input.Handle(engine(), repeatedDown(SDLK_RETURN));
    EXPECT_FALSE(device.GetKeyDown("enter"));
}

// AxisValue is called directly, so no engine is needed. 3000 is about 9 percent of full travel and
// still reads as zero, while 16000, about half, must already give a clear value.
TEST(GamepadInputTest, SticksHaveADeadZoneAndReachFullTravel) {
    EXPECT_EQ(GamepadInput::AxisValue(0), 0.0f);
    EXPECT_EQ(GamepadInput::AxisValue(3000), 0.0f);
    EXPECT_FLOAT_EQ(GamepadInput::AxisValue(32767), 1.0f);
    // The negative side reaches one step further than the positive, so dividing by 32767 alone
    // would give slightly less than -1. The result must be exactly full travel within float
    // precision.
    EXPECT_FLOAT_EQ(GamepadInput::AxisValue(-32768), -1.0f);
    EXPECT_GT(GamepadInput::AxisValue(16000), 0.3f);
}

} // namespace

#endif
