/*
 * Runs a script against an app without a window and returns the exit code. The script is read in
 * full before the log, the data folder or the engine is touched, so an unreadable script leaves
 * nothing behind. The app is then booted and its device set from the options while no scene is
 * open yet, and the lines go to a ScenarioRunner. A failure before that point prints one message
 * and returns 2; afterwards the runner's result is the return value.
 */
#include "app/runner/HeadlessRun.h"

#include "app/runner/ScenarioRunner.h"
#include "app/runner/ScreenshotCommand.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTimeCulture.h"
#include "engine/platform/PlatformService.h"
#include "engine/sceneio/DataFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace {

// The name "-" reads standard input; other names are read whole through DataFile and then split
// the same way. Empty lines are kept, so a line's index matches its place in the script.
bool ReadLines(const std::string& script, std::vector<std::string>& lines, std::string& error) {
    std::istringstream file;
    std::istream* in = &std::cin;
    if (script != "-") {
        std::string text;
        if (!DataFile::ReadText(script, "the script", text, error)) {
            return false;
        }
        file.str(std::move(text));
        in = &file;
    }
    for (std::string line; std::getline(*in, line);) {
        lines.push_back(line);
    }
    return true;
}

// Options left empty keep the device's own value. They are applied one after another, so when one
// is refused the earlier ones are already set.
bool PrepareDevice(const CommandLine& options, Device& device, std::string& error) {
    if (!options.clock.empty()) {
        auto instant = DateTimeCulture::Invariant().TryParse(options.clock);
        if (!instant) {
            error = "--clock " + options.clock + ": expected an ISO 8601 UTC time like 2026-12-22T10:00:00Z";
            return false;
        }
        device.SetUtcNow(*instant);
    }
    if (!options.culture.empty() && !device.SetCulture(options.culture)) {
        error = "--culture " + options.culture + ": unknown culture";
        return false;
    }
    if (!options.platform.empty()) {
        auto platform = ParseRuntimePlatform(options.platform);
        if (!platform) {
            error = "--platform " + options.platform + ": expected android, ios or desktop";
            return false;
        }
        device.SetPlatform(*platform);
    }
    if (options.offline) {
        device.SetInternetReachability(NetworkReachability::NotReachable);
    }
    return true;
}

// A script never works on a player's own data unless it names the folder: mkdtemp gives a
// fresh folder no other run shares.
bool MakeScratchDataDirectory(std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    // mkdtemp overwrites the six X characters in this string, so the buffer must be writable and
    // afterwards holds the real folder name, such as sandline-run.a1B2c3. When the system names no
    // temporary folder, /tmp is used.
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : temp) / "sandline-run.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a scratch data folder " + pattern + ": " + std::strerror(errno);
        return false;
    }
    folder = pattern;
    return true;
}

} // namespace

int HeadlessRun(const CommandLine& options, std::ostream& out, std::ostream& err) {
    if (options.script.empty()) {
        err << "sandline: --headless needs a script (--script FILE, or - for standard input)\n";
        return 2;
    }
    std::vector<std::string> lines;
    std::string error;
    if (!ReadLines(options.script, lines, error)) {
        err << "sandline: " << error << "\n";
        return 2;
    }
    Log::Reset();
    Log::SetAlwaysOn(options.logAlways);
    GameAppSettings settings = options.app;
    // The scratch folder goes into the local copy of the settings and must be set before the app
    // is built from them.
    if (!options.dataDirectoryGiven && !MakeScratchDataDirectory(settings.dataDirectory, error)) {
        err << "sandline: " << error << "\n";
        return 2;
    }
    settings.screenWidth = options.width; // --size: the headless screen from the first frame
    settings.screenHeight = options.height;
    GameApp app(settings);
    // Boot has to come first because the device belongs to the engine it creates; the && keeps
    // app.device() from being reached after a failed Boot.
    if (!app.Boot(error) || !PrepareDevice(options, app.device(), error)) {
        err << "sandline: " << error << "\n";
        return 2;
    }
    // Logged only now because Boot is what switches the log on and gives it its file.
    if (!options.dataDirectoryGiven) {
        Log::Info("App", "no --data-dir: this run keeps its data in " + settings.dataDirectory.string());
    }
    ScenarioRunner runner(app, out, err);
    // Each side falls back by itself when it is not positive: no size at all gives 1280 x 720.
    AddScreenshotCommand(runner, options.width > 0 ? options.width : 1280,
                         options.height > 0 ? options.height : 720);
    return runner.Run(lines, options.script == "-" ? "<stdin>" : options.script);
}
