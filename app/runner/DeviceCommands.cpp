// online on|off · clock ISO8601|+S|-S · culture NAME · platform NAME · pref KEY VALUE ·
// restart · quit

#include "app/runner/ScenarioRunner.h"
#include "engine/platform/DateTimeCulture.h"
#include "engine/platform/PlatformService.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <limits>

namespace {

// A leading sign selects between the two forms: with one, the clock moves by that many seconds;
// without one, the text must be a complete time and the clock is set to it.
Outcome Clock(Engine& engine, const ScriptLine& line) {
    if (line.words.size() != 2) {
        return Outcome::Wrong("usage: clock ISO8601 | clock +SECONDS | clock -SECONDS");
    }
    Device& device = engine.GetService<PlatformService>().device();
    const std::string& text = line.words[1].text;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        char* end = nullptr;
        const double seconds = std::strtod(text.c_str(), &end);
        // A lone + converts nothing, so the end pointer stays on the sign and the text is refused.
        // The finite test is needed because strtod also accepts inf and nan.
        if (*end != '\0' || !std::isfinite(seconds)) {
            return Outcome::Wrong("clock " + text + ": expected seconds like +600 or -30");
        }
        device.MoveClock(seconds);
        return Outcome::Pass();
    }
    auto instant = DateTimeCulture::Invariant().TryParse(text);
    // Read with the invariant culture and not the device's, so a culture command earlier in the
    // script does not change how this time is understood.
    if (!instant) {
        return Outcome::Wrong("clock " + text + ": expected an ISO 8601 UTC time like 2026-12-22T10:00:00Z");
    }
    device.SetUtcNow(*instant);
    return Outcome::Pass();
}

} // namespace

void AddDeviceCommands(ScenarioRunner& runner) {
    runner.AddCommand(
        "online",
        [](ScenarioRunner& r, const ScriptLine& line) {
            // The word count comes first because the tests after it read the second word.
            if (line.words.size() != 2 || (line.words[1].text != "on" && line.words[1].text != "off")) {
                return Outcome::Wrong("usage: online on|off");
            }
            r.engine().GetService<PlatformService>().device().SetInternetReachability(
                line.words[1].text == "on" ? NetworkReachability::ReachableViaLocalAreaNetwork
                                           : NetworkReachability::NotReachable);
            return Outcome::Pass();
        },
        true);
    runner.AddCommand(
        "clock", [](ScenarioRunner& r, const ScriptLine& line) { return Clock(r.engine(), line); }, true);
    runner.AddCommand(
        "culture",
        [](ScenarioRunner& r, const ScriptLine& line) {
            if (line.words.size() != 2) {
                return Outcome::Wrong("usage: culture NAME (en-US, en-GB, de-DE, invariant)");
            }
            // SetCulture itself decides whether the name is known, so the names in the usage text
            // above are a hint and not the check.
            return r.engine().GetService<PlatformService>().device().SetCulture(line.words[1].text)
                       ? Outcome::Pass()
                       : Outcome::Wrong("unknown culture " + line.words[1].text);
        },
        true);
    runner.AddCommand(
        "platform",
        [](ScenarioRunner& r, const ScriptLine& line) {
            // A wrong number of words and an unknown name both end up as an empty optional, so one
            // usage message covers the two cases.
            auto platform = line.words.size() == 2 ? ParseRuntimePlatform(line.words[1].text) : std::nullopt;
            if (!platform) {
                return Outcome::Wrong("usage: platform android|ios|desktop");
            }
            r.engine().GetService<PlatformService>().device().SetPlatform(*platform);
            return Outcome::Pass();
        },
        true);
    runner.AddCommand(
        "pref",
        [](ScenarioRunner& r, const ScriptLine& line) {
            if (line.words.size() != 3) {
                return Outcome::Wrong(
                    "usage: pref KEY VALUE (a whole number stores an int, a \"text\" a text)");
            }
            PreferenceStore& store = r.engine().GetService<PlatformService>().prefs();
            const ScriptWord& value = line.words[2];
            // Quoting chooses the stored type, so it is looked at before any number parsing: a
            // value of 3 stores an int, while "3" in quotes stores a text.
            if (value.quoted) {
                store.SetString(line.words[1].text, value.text);
                return Outcome::Pass();
            }
            char* end = nullptr;
            // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE
            // would otherwise make a good number look out of range.
            errno = 0;
            const long long number = std::strtoll(value.text.c_str(), &end, 10);
            if (value.text.empty() || *end != '\0') {
                return Outcome::Wrong("pref value " + value.text +
                                      " is neither a whole number nor a \"text\"");
            }
            // Two limits apply: ERANGE marks a number too large for long long, and the comparisons
            // catch one that fits there but not in an int, such as 3000000000. Without them the
            // cast below would store a different number.
            if (errno == ERANGE || number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max()) {
                return Outcome::Wrong(fmt::format("pref value {} is out of range for a stored int ({} to {})",
                                                  value.text, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
            }
            store.SetInt(line.words[1].text, static_cast<int>(number));
            return Outcome::Pass();
        },
        true);
    runner.AddCommand("restart", [](ScenarioRunner& r, const ScriptLine& line) {
        if (line.words.size() != 1) {
            return Outcome::Wrong("usage: restart");
        }
        // The hooks run before the restart so that whatever holds on to the running game can let
        // go first, as the autopilot does with its Release hook. They come after the usage check,
        // so a malformed line does not trigger them, but they have already run if the restart then
        // fails.
        for (const auto& hook : r.beforeRestart) {
            hook();
        }
        std::string error;
        return r.app().Restart(error) ? Outcome::Pass() : Outcome::Wrong(error);
    });
    runner.AddCommand(
        "quit",
        [](ScenarioRunner&, const ScriptLine&) {
            // Quitting is reported through the outcome, and nothing is shut down here. The words
            // are not looked at, so extra ones after quit are ignored.
            return Outcome{Outcome::Quit, {}, {}};
        },
        true);
}
