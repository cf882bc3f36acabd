// The analytics checks: the conditions event, events, no-event and progression (for expect and
// wait-until) and the command `events clear`. They read the events the analytics service keeps
// in memory for this run; `events clear` forgets those, the analytics file keeps every line.

#include "app/runner/ScenarioRunner.h"
#include "sdk/analytics/AnalyticsService.h"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <string>
#include <vector>

void AddAnalyticsCommands(ScenarioRunner& runner);

namespace {

// The largest difference at which two event values still count as equal: 2.50005 matches 2.5, but
// 2.5002 does not.
constexpr double kTolerance = 1e-4;
constexpr std::size_t kShownEvents = 5;

// The whole word must be a number, since strtod stops at the first character it can't use and end
// must then be at the terminator. An empty word would pass that test, hence the separate one.
// isfinite refuses "inf" and "nan", and also numbers too large for a double, which strtod turns
// into infinity.
bool ParseNumber(const ScriptWord& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.text.c_str(), &end);
    return !word.quoted && !word.text.empty() && *end == '\0' && std::isfinite(out);
}

bool IsKind(const AnalyticsEvent& event, const char* kind) {
    const auto it = event.find("kind");
    return it != event.end() && *it == kind;
}

std::string Text(const AnalyticsEvent& event, const char* key) {
    const auto it = event.find(key);
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing or non-numeric value reads as 0, so `expect event NAME 0` is also met by an event that
// carries no value.
double Number(const AnalyticsEvent& event, const char* key) {
    const auto it = event.find(key);
    return it != event.end() && it->is_number() ? it->get<double>() : 0.0;
}

// "the last 3 of 12 design events: A=1, B=2.5, A=1" — what a failed check shows it saw.
std::string Recent(const char* kind, std::string (*describe)(const AnalyticsEvent&)) {
    std::vector<const AnalyticsEvent*> matching;
    for (const AnalyticsEvent& event : AnalyticsService::Get().Events()) {
        if (IsKind(event, kind)) {
            matching.push_back(&event);
        }
    }
    if (matching.empty()) {
        return fmt::format("no {} events sent", kind);
    }
    // The events were filtered by kind first, so the limit applies to events of that kind. With 12
    // design events first is 7 and those at 7 to 11 are shown.
    const std::size_t first = matching.size() > kShownEvents ? matching.size() - kShownEvents : 0;
    std::string shown;
    for (std::size_t i = first; i < matching.size(); ++i) {
        // The caller passes the describe function that suits the kind, as the two kinds keep their
        // details under different keys.
        shown += (shown.empty() ? "" : ", ") + describe(*matching[i]);
    }
    if (first == 0) {
        return fmt::format("{} events sent: {}", kind, shown);
    }
    return fmt::format("the last {} of {} {} events: {}", matching.size() - first, matching.size(), kind,
                       shown);
}

std::string DescribeDesign(const AnalyticsEvent& event) {
    return fmt::format("{}={}", Text(event, "name"), Number(event, "value"));
}

std::string DescribeProgression(const AnalyticsEvent& event) {
    return fmt::format("{} {}", Text(event, "level"), Text(event, "status"));
}

// The design events named `name`, and among them those with `value` when one is given.
int CountDesign(const std::string& name, const double* value) {
    // A null value means the events are matched by name alone. With a value given, an event must
    // match both the name and, within kTolerance, the number.
    int count = 0;
    for (const AnalyticsEvent& event : AnalyticsService::Get().Events()) {
        if (IsKind(event, "design") && Text(event, "name") == name &&
            (value == nullptr || std::abs(Number(event, "value") - *value) <= kTolerance)) {
            ++count;
        }
    }
    return count;
}

// Passes when at least one design event matches, however many more there are. ExpectEventCount is
// the check for an exact number.
Outcome ExpectEvent(const ScriptLine& line, std::size_t first) {
    const std::size_t n = line.words.size();
    double value = 0;
    if ((n != first + 1 && n != first + 2) ||
        (n == first + 2 && !ParseNumber(line.words[first + 1], value))) {
        return Outcome::Wrong("usage: expect event NAME [VALUE]");
    }
    const std::string& name = line.words[first].text;
    // The address of value is passed only when the script gave one. Otherwise its initial 0 would
    // be taken as a value to look for.
    if (CountDesign(name, n == first + 2 ? &value : nullptr) > 0) {
        return Outcome::Pass();
    }
    return Outcome::Fail(Recent("design", DescribeDesign));
}

Outcome ExpectEventCount(const ScriptLine& line, std::size_t first) {
    double wanted = 0;
    // Numbers are read as doubles, so whole ones have to be picked out: 2.5 differs from its floor
    // and is refused, while "3.0" is accepted as 3.
    if (line.words.size() != first + 2 || !ParseNumber(line.words[first + 1], wanted) || wanted < 0 ||
        wanted != std::floor(wanted)) {
        return Outcome::Wrong("usage: expect events NAME N (a whole number)");
    }
    const std::string& name = line.words[first].text;
    const int count = CountDesign(name, nullptr);
    // An exact count, so N = 0 passes when no design event of that name was sent, as no-event
    // does.
    if (count == static_cast<int>(wanted)) {
        return Outcome::Pass();
    }
    return Outcome::Fail(
        fmt::format("{} design events {}; {}", count, name, Recent("design", DescribeDesign)));
}

Outcome ExpectNoEvent(const ScriptLine& line, std::size_t first) {
    if (line.words.size() != first + 1) {
        return Outcome::Wrong("usage: expect no-event NAME");
    }
    const std::string& name = line.words[first].text;
    // Walks the events itself instead of calling CountDesign, because the failure message needs
    // the value and time of the first offending event.
    for (const AnalyticsEvent& event : AnalyticsService::Get().Events()) {
        if (IsKind(event, "design") && Text(event, "name") == name) {
            return Outcome::Fail(fmt::format("design event {}={} sent at t={}", name, Number(event, "value"),
                                             Number(event, "t")));
        }
    }
    return Outcome::Pass();
}

Outcome ExpectProgression(const ScriptLine& line, std::size_t first) {
    if (line.words.size() != first + 2) {
        return Outcome::Wrong("usage: expect progression LEVEL start|complete|fail");
    }
    const std::string& status = line.words[first + 1].text;
    // Checked before the events are searched, so a misspelt status is reported as a script error
    // and not as a progression that didn't happen.
    if (status != "start" && status != "complete" && status != "fail") {
        return Outcome::Wrong("a progression status is start, complete or fail, not " + status);
    }
    const std::string& level = line.words[first].text;
    for (const AnalyticsEvent& event : AnalyticsService::Get().Events()) {
        // One event with this level and status anywhere in the kept list is enough. The order of
        // events is not checked, so a "complete" passes without an earlier "start".
        if (IsKind(event, "progression") && Text(event, "level") == level &&
            Text(event, "status") == status) {
            return Outcome::Pass();
        }
    }
    return Outcome::Fail(Recent("progression", DescribeProgression));
}

} // namespace

void AddAnalyticsCommands(ScenarioRunner& runner) {
    // The name "events" is registered twice, here as a command and below as a condition. `events
    // clear` reaches this one and `expect events NAME N` the other.
    runner.AddCommand("events", [](ScenarioRunner&, const ScriptLine& line) {
        if (line.words.size() != 2 || line.words[1].quoted || line.words[1].text != "clear") {
            return Outcome::Wrong("usage: events clear");
        }
        // After this the conditions see only events sent later, so a script can count afresh from
        // a chosen point.
        AnalyticsService::Get().Clear();
        return Outcome::Pass();
    });
    runner.AddCondition("event", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        return ExpectEvent(line, first);
    });
    runner.AddCondition("events", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        return ExpectEventCount(line, first);
    });
    runner.AddCondition("no-event", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        return ExpectNoEvent(line, first);
    });
    runner.AddCondition("progression", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        return ExpectProgression(line, first);
    });
}
