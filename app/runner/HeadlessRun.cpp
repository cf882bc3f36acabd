#include "app/runner/HeadlessRun.h"

#include "app/runner/ScenarioRunner.h"
#include "app/runner/ScreenshotCommand.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTimeCulture.h"
#include "engine/platform/PlatformService.h"

#include <fstream>
#include <iostream>

namespace {

bool ReadLines(const std::string& script, std::vector<std::string>& lines, std::string& error) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (script != "-") {
        file.open(script);
        if (!file) {
            error = "cannot read the script " + script;
            return false;
        }
        in = &file;
    }
    for (std::string line; std::getline(*in, line);) {
        lines.push_back(line);
    }
    return true;
}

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
    settings.screenWidth = options.width; // --size: the headless screen from the first frame
    settings.screenHeight = options.height;
    GameApp app(settings);
    if (!app.Boot(error) || !PrepareDevice(options, app.device(), error)) {
        err << "sandline: " << error << "\n";
        return 2;
    }
    ScenarioRunner runner(app, out, err);
    AddScreenshotCommand(runner, options.width > 0 ? options.width : 1280,
                         options.height > 0 ? options.height : 720);
    return runner.Run(lines, options.script == "-" ? "<stdin>" : options.script);
}
