/*
 * Turns the process arguments into a help text, a version line, a scripted run without a window,
 * or the game in a window. One CommandLine is parsed first, and every later choice reads from it.
 * The window path copies the game settings out of it, completes them from the opened window, then
 * boots, launches and runs the game. A command line that doesn't parse, or a window run that can't
 * start, prints its reason to stderr and ends with exit code 2.
 */
#include "app/runner/CommandLine.h"
#include "app/runner/HeadlessRun.h"
#include "app/runner/LinkOpenerSetting.h"
#include "engine/core/Log.h"

#include <iostream>

#ifdef SANDLINE_HAS_FRONTEND
#include "app/runner/GameApp.h"
#include "frontend/window/GameWindow.h"
#endif

namespace {

void SuggestHeadless() {
    std::cerr << "Play headless instead, e.g.\n"
                 "  sandline --headless --script assets/scenarios/demo.scn\n"
                 "(see docs/scenarios.md)\n";
}

int RunWindow(const CommandLine& options) {
#ifdef SANDLINE_HAS_FRONTEND
    GameWindow window;
    GameWindow::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen;
    std::string error;
    if (!window.Open(windowOptions, error)) {
        std::cerr << "sandline: " << error << " (is a display available?)\n";
        SuggestHeadless();
        return 2;
    }
    // A copy, so the resolved opener, sound flag and picture size are filled in without touching
    // the parsed options. All of them must be set before GameApp is built from it.
    GameAppSettings settings = options.app;
    if (!LinkOpenerSetting::Resolve(settings.assetsDirectory, options.linkOpener, settings.linkOpener,
                                    error)) {
        std::cerr << "sandline: " << error << "\n";
        return 2;
    }
    Log::SetAlwaysOn(options.logAlways);
    settings.audioSamples = true;                                    // the window plays the clips
    window.PictureSize(settings.screenWidth, settings.screenHeight); // laid out for it from launch
    GameApp app(settings);
    // Launch is tried only when Boot succeeded, and either one leaves its reason in error.
    if (!app.Boot(error) || !app.Launch(error)) {
        std::cerr << "sandline: " << error << "\n";
        return 2;
    }
    window.Run(app.engine());
    app.Close(); // scenes torn down and the store closed before the window goes
    window.Close();
    return 0;
#else
    (void)options;
    std::cerr << "sandline: this build has no window (configured with SANDLINE_FRONTEND=OFF).\n";
    SuggestHeadless();
    return 2;
#endif
}

} // namespace

int main(int argc, char** argv) {
    CommandLine options;
    std::string error;
    // Starts at argv + 1 because argv[0] is the program's name, not an option.
    if (!CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "sandline: " << error << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << CommandLine::VersionLine() << "\n";
        return 0;
    }
    if (options.headless) {
        return HeadlessRun(options, std::cout, std::cerr);
    }
    return RunWindow(options);
}
