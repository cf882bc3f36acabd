// frames N · wait S · wait-until CONDITION [within S]

#include "app/runner/ScenarioRunner.h"

#include <cstdlib>

namespace {

bool ParseNumber(const ScriptWord& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.text.c_str(), &end);
    return !word.text.empty() && *end == '\0' && !word.quoted;
}

Outcome WaitUntil(ScenarioRunner& runner, const ScriptLine& line) {
    ScriptLine condition = line;
    double within = 120.0;
    const std::size_t n = condition.words.size();
    if (n >= 3 && condition.words[n - 2].text == "within" && !condition.words[n - 2].quoted) {
        if (!ParseNumber(condition.words[n - 1], within) || within < 0) {
            return Outcome::Wrong("within takes seconds, e.g. within 10");
        }
        condition.words.resize(n - 2);
    }
    const int limit = runner.FramesFor(within);
    Outcome last;
    for (int frame = 0;; ++frame) {
        last = runner.Check(condition, 1);
        if (last.kind != Outcome::Failed) {
            return last;
        }
        if (frame >= limit) {
            break;
        }
        runner.Frames(1);
    }
    return Outcome::Fail("still not true after " + std::to_string(within) + " s: " + last.message);
}

} // namespace

void AddTimeCommands(ScenarioRunner& runner) {
    runner.AddCommand("frames", [](ScenarioRunner& r, const ScriptLine& line) {
        double count = 0;
        if (line.words.size() != 2 || !ParseNumber(line.words[1], count) || count < 0 ||
            count != static_cast<int>(count)) {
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
}
