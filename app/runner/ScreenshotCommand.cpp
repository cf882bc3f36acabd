// screenshot FILE [WIDTHxHEIGHT]: the current frame as a player would see it at that size, written
// as a PNG. The run's Screen resolution (--size) is what the frame was laid out for; a picture of
// another size lays the same frame out again for that size (canvas scale, anchors, camera
// mapping) while it is drawn, and the run's resolution comes back afterwards, so the scenario
// goes on as it was. Tyre marks join only frames that are drawn one after the other.

#include "app/runner/ScreenshotCommand.h"

#include "app/runner/CommandLine.h"
#include "app/runner/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/ui/Screen.h"

#ifdef SANDLINE_HAS_FRONTEND
#include "frontend/render/ScreenshotWriter.h"

#include <memory>

namespace {

// The picture's size as the Screen for as long as it is drawn.
class ScreenForPicture {
public:
    ScreenForPicture(int width, int height) : width_(Screen::width()), height_(Screen::height()) {
        if (width != width_ || height != height_) {
            Screen::SetResolution(width, height);
        }
    }
    ~ScreenForPicture() {
        if (Screen::width() != width_ || Screen::height() != height_) {
            Screen::SetResolution(width_, height_);
        }
    }
    ScreenForPicture(const ScreenForPicture&) = delete;
    ScreenForPicture& operator=(const ScreenForPicture&) = delete;

private:
    int width_;
    int height_;
};

} // namespace
#endif

void AddScreenshotCommand(ScenarioRunner& runner, int width, int height) {
#ifdef SANDLINE_HAS_FRONTEND
    // One writer for the whole run: its fonts and baked textures outlive restarts.
    auto writer = std::make_shared<ScreenshotWriter>();
    runner.AddCommand("screenshot", [writer, width, height](ScenarioRunner& run, const ScriptLine& line) {
        if (line.words.size() < 2 || line.words.size() > 3) {
            return Outcome::Wrong("usage: screenshot FILE [WIDTHxHEIGHT]");
        }
        int w = width;
        int h = height;
        if (line.words.size() == 3 && !CommandLine::ParseSize(line.words[2].text, w, h)) {
            return Outcome::Wrong("screenshot: the size is WIDTHxHEIGHT in pixels, e.g. 1280x720");
        }
        std::string error;
        const ScreenForPicture screen(w, h);
        if (!writer->Write(run.app().engine(), w, h, line.words[1].text, error)) {
            return Outcome::Wrong("screenshot: " + error);
        }
        return Outcome::Pass();
    });
#else
    (void)width;
    (void)height;
    runner.AddCommand("screenshot", [](ScenarioRunner&, const ScriptLine&) {
        return Outcome::Wrong("screenshot: this build has no renderer (configure with SANDLINE_FRONTEND=ON)");
    });
#endif
}
