// screenshot FILE [WIDTHxHEIGHT]: the current frame as a player would see it at that size, written
// as a PNG. The engine's Screen resolution is set to the picture size first, so the UI is laid out
// for it. Tyre marks are recorded from the first frame the runner steps, so a screenshot of a
// drift shows its trail.

#include "app/runner/ScreenshotCommand.h"

#include "app/runner/CommandLine.h"
#include "app/runner/ScenarioRunner.h"
#include "engine/core/Engine.h"

#ifdef SANDLINE_HAS_FRONTEND
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/ScreenshotWriter.h"
#include "frontend/render/TyreMarks.h"

#include <memory>
#endif

void AddScreenshotCommand(ScenarioRunner& runner, int width, int height) {
#ifdef SANDLINE_HAS_FRONTEND
    // One renderer for the whole run: its fonts and glyphs outlive restarts.
    auto renderer = std::make_shared<std::unique_ptr<FrameRenderer>>();
    runner.beforeFrame.push_back([] {
        if (Engine* engine = Engine::TryCurrent()) {
            engine->GetService<TyreMarks>();
        }
    });
    runner.AddCommand("screenshot", [renderer, width, height](ScenarioRunner&, const ScriptLine& line) {
        if (line.words.size() < 2 || line.words.size() > 3) {
            return Outcome::Wrong("usage: screenshot FILE [WIDTHxHEIGHT]");
        }
        int w = width;
        int h = height;
        if (line.words.size() == 3 && !CommandLine::ParseSize(line.words[2].text, w, h)) {
            return Outcome::Wrong("screenshot: the size is WIDTHxHEIGHT in pixels, e.g. 1280x720");
        }
        if (!*renderer) {
            *renderer = std::make_unique<FrameRenderer>();
        }
        std::string error;
        if (!ScreenshotWriter::Write(**renderer, w, h, line.words[1].text, error)) {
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
