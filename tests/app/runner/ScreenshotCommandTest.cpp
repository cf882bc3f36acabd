/*
 * Runs the screenshot script command through a real GameApp, then reads the PNG back with
 * SDL_image to check its size and colours. The fixture's Run is the single route in: it writes a
 * scene, boots the app, registers the command with a default size, and returns the runner's exit
 * code. Both tests then judge that code and the picture on disk.
 */
#ifdef SANDLINE_HAS_FRONTEND

#include "app/runner/ScreenshotCommand.h"

#include "tests/support/ScenarioHarness.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {

class ScreenshotCommandTest : public ::testing::Test {
protected:
    // Builds a new app and runner per call, while out_ and err_ gather the output of all calls in
    // a test. An exit code of 0 means the script ran and 2 means a script error.
    int Run(const std::string& script) {
        harness_.Scenes({{"Start", kSquareScene}});
        GameAppSettings settings;
        settings.assetsDirectory = harness_.root() / "assets";
        settings.dataDirectory = harness_.root() / "data";
        GameApp app(settings);
        std::string error;
        EXPECT_TRUE(app.Boot(error)) << error;
        ScenarioRunner runner(app, out_, err_);
        AddScreenshotCommand(runner, 320, 180);
        return runner.Run({script}, "test.scn");
    }
    ScenarioHarness harness_{"screenshot"};
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(ScreenshotCommandTest, WritesThePictureAtTheRunsSizeWithoutADisplay) {
    const auto file = harness_.root() / "shots" / "start.png";
    ASSERT_EQ(Run("screenshot " + file.string()), 0) << err_.str();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 320);
    EXPECT_EQ(loaded->h, 180);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    const auto* pixels = static_cast<const std::uint32_t*>(argb->pixels);
    // The pitch is in bytes, so dividing by 4 gives pixels per row, padding included; row 90,
    // column 160 is the middle of a 320x180 picture.
    const std::uint32_t centre = pixels[90 * (argb->pitch / 4) + 160];
    const std::uint32_t corner = pixels[5 * (argb->pitch / 4) + 5];
    // The mask drops alpha, leaving red, green and blue to compare.
    EXPECT_EQ(centre & 0xFFFFFFu, 0x0000FFu); // the square, laid out for 320x180
    EXPECT_NE(corner & 0xFFFFFFu, 0x0000FFu); // the sand around it
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
}

TEST_F(ScreenshotCommandTest, ALineMayGiveItsOwnSizeAndABadSizeIsAScriptError) {
    const auto file = harness_.root() / "wide.png";
    ASSERT_EQ(Run("screenshot " + file.string() + " 640x200"), 0) << err_.str();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 640);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(Run("screenshot " + file.string() + " 640by200"), 2);
}

} // namespace

#endif
