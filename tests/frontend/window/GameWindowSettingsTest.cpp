/*
 * Each case saves known settings to a scratch file, opens a window with its start options, queues
 * events as if the player had caused them and runs until a quit. The file is read again after
 * closing and compared with what should be remembered. The sizes tell where a wrong result came
 * from: 1000 x 600 is the file's, 1600 x 900 the start options' and 1100 x 700 the player's.
 */
#ifdef SANDLINE_HAS_FRONTEND

// What the window remembers: the player's resizes and F11, never a one-start --size or
// --fullscreen. SDL's dummy video driver stands in for a display.

#include "frontend/window/GameWindow.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScopedVariable.h"

#include <SDL.h>
#include <ostream>

namespace {

struct StartCase {
    const char* name;
    GameWindow::Options options; // settingsFile is filled in by the test
    std::vector<SDL_Event> playerEvents;
    WindowSettings remembered;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

SDL_Event Resize(int width, int height) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // SDL sends this event for size changes made by the program as well as by the user, so the
    // event alone does not say who caused it.
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = width;
    event.window.data2 = height;
    return event;
}

SDL_Event F11() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_F11;
    return event;
}

// Cases pass 0 x 0 when they ask for no size, and the stored size must then survive.
GameWindow::Options Start(int width, int height, bool fullscreen) {
    GameWindow::Options options;
    options.width = width;
    options.height = height;
    options.fullscreen = fullscreen;
    return options;
}

WindowSettings Stored(int width, int height, bool fullscreen) {
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.fullscreen = fullscreen;
    return settings;
}

class GameWindowSettingsTest : public EngineTest, public ::testing::WithParamInterface<StartCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Clears anything left by a run that broke off; remove_all accepts a missing folder.
        std::filesystem::remove_all(root_);
    }
    void TearDown() override {
        std::filesystem::remove_all(root_);
        EngineTest::TearDown();
    }
    std::filesystem::path root_ = ScratchPath("window-start");
    // Both variables are set while the fixture is constructed, before the test body opens the
    // window and SDL chooses its drivers.
    ScopedVariable video_{"SDL_VIDEODRIVER", "dummy"};
    ScopedVariable audio_{"SDL_AUDIODRIVER", "dummy"};
};

TEST_P(GameWindowSettingsTest, RemembersOnlyWhatThePlayerChanged) {
    const StartCase& c = GetParam();
    const std::filesystem::path file = root_ / "window.json";
    std::string error;
    // SetUp removed the folder, so Save has to create it along with the file.
    ASSERT_TRUE(Stored(1000, 600, false).Save(file, error)) << error;

    GameWindow window;
    GameWindow::Options options = c.options;
    options.settingsFile = file;
    ASSERT_TRUE(window.Open(options, error)) << error;
    // Copied because the case is const and SDL_PushEvent takes a non-const pointer.
    for (SDL_Event event : c.playerEvents) {
        SDL_PushEvent(&event);
    }
    // Queued last, since events come out in order and those behind the quit might not be handled.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window.Run(engine()); // handles the events, then ends on the quit
    window.Close();

    const WindowSettings saved = WindowSettings::Load(file);
    EXPECT_EQ(saved.width, c.remembered.width);
    EXPECT_EQ(saved.height, c.remembered.height);
    EXPECT_EQ(saved.fullscreen, c.remembered.fullscreen);
}

// In the last case the first F11 leaves the one-start fullscreen and the second enters it again,
// so fullscreen has become the player's choice and true is stored. The same start without a key
// press stores false.
INSTANTIATE_TEST_SUITE_P(
    Starts, GameWindowSettingsTest,
    ::testing::Values(
        StartCase{"ASizeForOneStart", Start(1600, 900, false), {}, Stored(1000, 600, false)},
        StartCase{"TheWindowReportingItsStartSize",
                  Start(1600, 900, false),
                  {Resize(1600, 900)},
                  Stored(1000, 600, false)},
        StartCase{"FullscreenForOneStart", Start(0, 0, true), {}, Stored(1000, 600, false)},
        StartCase{"APlayersResize", Start(1600, 900, false), {Resize(1100, 700)}, Stored(1100, 700, false)},
        StartCase{"APlayersF11", Start(0, 0, false), {F11()}, Stored(1000, 600, true)},
        StartCase{
            "TwoF11sOutOfAOneStartFullscreen", Start(0, 0, true), {F11(), F11()}, Stored(1000, 600, true)}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

} // namespace

#endif
