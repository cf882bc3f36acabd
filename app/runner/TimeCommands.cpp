// frames N · wait S · wait-until CONDITION [within S] · expect hold S CONDITION · wall-clock

#include "app/runner/ScenarioRunner.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <limits>

namespace {

bool ParseNumber(const ScriptWord& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.text.c_str(), &end);
    // strtod reads an empty text as 0 with `end` on the terminator, hence the test for empty. The
    // test of *end refuses 10s, isfinite refuses inf, nan and 1e999. Negative numbers pass, so
    // callers check the sign themselves.
    return !word.text.empty() && *end == '\0' && !word.quoted && std::isfinite(out);
}

Outcome WaitUntil(ScenarioRunner& runner, const ScriptLine& line) {
    ScriptLine condition = line;
    double within = 120.0;
    const std::size_t n = condition.words.size();
    // Only an unquoted `within` in the last place but one is the time limit; it is cut from the
    // copy, so Check sees the condition alone. Without it the limit is 120 s.
    if (n >= 3 && condition.words[n - 2].text == "within" && !condition.words[n - 2].quoted) {
        if (!ParseNumber(condition.words[n - 1], within) || within < 0) {
            return Outcome::Wrong("within takes seconds, e.g. within 10");
        }
        condition.words.resize(n - 2);
    }
    const int limit = runner.FramesFor(within);
    Outcome last;
    // The check comes before the frame, so a condition that is already true costs no frames. With
    // a limit of 3 there are four checks and three frames.
    for (int frame = 0;; ++frame) {
        last = runner.Check(condition, 1);
        // Waiting can only cure Failed; a condition reported as wrong ends the command at once.
        if (last.kind != Outcome::Failed) {
            return last;
        }
        if (frame >= limit) {
            break;
        }
        runner.Frames(1);
    }
    return Outcome::Fail("still not true after " + std::to_string(within) + " s: " + last.Text());
}

// The condition is checked now and after each frame of the next S seconds of real time; the
// first check that fails ends it, naming how far in it was.
Outcome Hold(ScenarioRunner& runner, const ScriptLine& line, std::size_t first) {
    // `first` is the index of SECONDS: in `expect hold 2 CONDITION` it is 2, and the condition
    // starts at word 3.
    double seconds = 0;
    if (line.words.size() < first + 2 || !ParseNumber(line.words[first], seconds) || seconds < 0) {
        return Outcome::Wrong("usage: expect hold SECONDS CONDITION");
    }
    // Under wait-until, or inside another hold, each check would itself run a whole stretch of
    // frames.
    if (line.words[0].text != "expect" || line.words[first + 1].text == "hold") {
        return Outcome::Wrong("hold runs frames itself: write it as expect hold SECONDS CONDITION");
    }
    const int frames = runner.FramesFor(seconds);
    for (int frame = 0;; ++frame) {
        const Outcome outcome = runner.Check(line, first + 1);
        if (outcome.kind == Outcome::Failed) {
            // With a frameStep of 0.02, a failure at frame 25 reads as 0.5 s.
            return Outcome::Fail(fmt::format("stopped holding after {:g} s (frame {} of {}): {}",
                                             frame * runner.app().settings().frameStep, frame, frames,
                                             outcome.Text()));
        }
        // The last check comes after the last frame, and its outcome is the result of the whole
        // hold.
        if (outcome.kind != Outcome::Ok || frame >= frames) {
            return outcome;
        }
        runner.Frames(1);
    }
}

} // namespace

void AddTimeCommands(ScenarioRunner& runner) {
    // Registered as a condition, not a command, since it is Check that hands Hold the line.
    runner.AddCondition("hold", Hold);
    runner.AddCommand("frames", [](ScenarioRunner& r, const ScriptLine& line) {
        double count = 0;
        // The bound is tested before the cast below, because converting a double that does not fit
        // an int is undefined. `frames 1e3` runs 1000, `frames 2.5` is refused.
        if (line.words.size() != 2 || !ParseNumber(line.words[1], count) || !(count >= 0) ||
            count > std::numeric_limits<int>::max() || count != std::floor(count)) {
            return Outcome::Wrong("usage: frames N (a whole number of frames)");
        }
        r.Frames(static_cast<int>(count));
        return Outcome::Pass();
    });
    runner.AddCommand("wait", [](ScenarioRunner& r, const ScriptLine& line) {
        double seconds = 0;
        if (line.words.size() != 2 || !ParseNumber(line.words[1], seconds) || seconds < 0) {
            return Outcome::Wrong("usage: wait SECONDS");
        }
        r.Frames(r.FramesFor(seconds));
        return Outcome::Pass();
    });
    runner.AddCommand("wait-until", [](ScenarioRunner& r, const ScriptLine& line) {
        if (line.words.size() < 2) {
            return Outcome::Wrong("usage: wait-until CONDITION [within SECONDS]");
        }
        return WaitUntil(r, line);
    });
    // The machine's time, not the game's: two of these around a stretch of a script time it alone,
    // without the start-up and the loading around it.
    runner.AddCommand("wall-clock", [started = std::chrono::steady_clock::now()](ScenarioRunner& r,
                                                                                 const ScriptLine& line) {
        if (line.words.size() != 1) {
            return Outcome::Wrong("usage: wall-clock");
        }
        // `started` was taken when AddTimeCommands ran, so a script subtracts two readings: 3.25
        // and then 5.75 mean 2.5 s in between.
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        r.out() << fmt::format("wall-clock {:.6f}", elapsed.count()) << "\n";
        return Outcome::Pass();
    });
}
