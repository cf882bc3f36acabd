// ads KEY=VALUE ... (a setup command) · the conditions `ad ACTION TYPE [N]`, `mediation N "TEXT"` and
// `consent STATUS` for expect and wait-until. The ad conditions read the ad events the game sent to
// the analytics service in this run; the mediation one reads the privacy calls the ad network's
// adapters recorded; the consent one asks the consent service.

#include "app/runner/ScenarioRunner.h"
#include "sdk/adnet/AdNetwork.h"
#include "sdk/adnet/AdsSettings.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/consent/ConsentService.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

void AddAdsCommands(ScenarioRunner& runner);

namespace {

// A failed check lists at most this many events, the newest ones, to keep its message to one
// readable line.
constexpr std::size_t kShownEvents = 5;

// A script's action or ad type and the spellings of it that the game's events may carry, compared
// without regard to case, blanks, '-' and '_' ("FailedShow", "failed-show", "RewardedVideo").
struct Alias {
    // The word exactly as a script must write it. Find compares it without folding, so "Banner" is
    // not accepted for "banner".
    std::string_view script;
    // Entries here must already be in folded form, lower-case letters and digits with nothing
    // between, because Matches folds just the event's text. "failed-show" written here would match
    // nothing.
    std::array<std::string_view, 2> sent;
};

// The array has two places, so an action with a single spelling repeats it. A repeat is harmless,
// since Matches asks whether the text is among them, not how often.
constexpr std::array<Alias, 5> kActions{{
    {"request", {"request", "request"}},
    {"loaded", {"loaded", "loaded"}},
    {"show", {"show", "show"}},
    {"failed-show", {"failedshow", "failedshow"}},
    {"clicked", {"clicked", "clicked"}},
}};

// "rewarded" has two real spellings: events sent as "Rewarded" and as "Rewarded Video" both count
// for it.
constexpr std::array<Alias, 4> kTypes{{
    {"banner", {"banner", "banner"}},
    {"interstitial", {"interstitial", "interstitial"}},
    {"rewarded", {"rewarded", "rewardedvideo"}},
    {"appopen", {"appopen", "appopen"}},
}};

// Keeps letters and digits, in lower case, and drops the rest: "Rewarded Video" becomes
// "rewardedvideo". The casts to unsigned char are needed because isalnum and tolower are undefined
// for negative char values.
std::string Folded(std::string_view text) {
    std::string folded;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return folded;
}

// The pointer returned points into one of the constant tables above, so it stays valid for the
// whole run. Null means the script used a word the table doesn't have, which ExpectAd reports as a
// script error together with Names.
template <std::size_t N>
const Alias* Find(const std::array<Alias, N>& aliases, std::string_view script) {
    for (const Alias& alias : aliases) {
        if (alias.script == script) {
            return &alias;
        }
    }
    return nullptr;
}

template <std::size_t N>
std::string Names(const std::array<Alias, N>& aliases) {
    std::string names;
    for (const Alias& alias : aliases) {
        names += (names.empty() ? "" : ", ") + std::string(alias.script);
    }
    return names;
}

bool Matches(const Alias& alias, const std::string& sent) {
    const std::string folded = Folded(sent);
    return std::find(alias.sent.begin(), alias.sent.end(), folded) != alias.sent.end();
}

// A missing key and a value that isn't a string both give an empty string. No alias is empty, so
// such an event is not counted by ExpectAd, though RecentAdEvents still lists it with the gap
// showing.
std::string Field(const AnalyticsEvent& event, const char* key) {
    const auto it = event.find(key);
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool IsAdEvent(const AnalyticsEvent& event) {
    const auto it = event.find("kind");
    return it != event.end() && *it == "ad";
}

// Takes an unquoted whole number from 0 up. The check on stop refuses trailing characters, so "3x"
// fails, and a number too large for long long fails through problem. from_chars takes no leading
// plus sign, so "+3" fails too.
bool ParseCount(const ScriptWord& word, long long& out) {
    const char* end = word.text.data() + word.text.size();
    const auto [stop, problem] = std::from_chars(word.text.data(), end, out);
    return !word.quoted && problem == std::errc() && stop == end && out >= 0;
}

// "the last 3 of 7 ad events: request/banner, loaded/banner, show/banner" - what a failed check saw.
std::string RecentAdEvents() {
    std::vector<const AnalyticsEvent*> ads;
    for (const AnalyticsEvent& event : AnalyticsService::Get().Events()) {
        if (IsAdEvent(event)) {
            ads.push_back(&event);
        }
    }
    if (ads.empty()) {
        return "no ad events sent";
    }
    // With 7 ad events first is 2, so the events at 2 to 6 are shown as the last 5 of 7. With 5 or
    // fewer it is 0 and the shorter message below is used.
    const std::size_t first = ads.size() > kShownEvents ? ads.size() - kShownEvents : 0;
    std::string shown;
    for (std::size_t i = first; i < ads.size(); ++i) {
        shown += fmt::format("{}{}/{}", shown.empty() ? "" : ", ", Field(*ads[i], "action"),
                             Field(*ads[i], "adType"));
    }
    if (first == 0) {
        return fmt::format("ad events sent: {}", shown);
    }
    return fmt::format("the last {} of {} ad events: {}", ads.size() - first, ads.size(), shown);
}

// Here first is the index of the word after the condition's name. In `expect ad show banner 2` it
// is 2, and the five words make n equal to first + 3. Wrong is for a line that is written badly,
// Fail for a sound line whose condition doesn't hold.
Outcome ExpectAd(const ScriptLine& line, std::size_t first) {
    const std::size_t n = line.words.size();
    long long wanted = 0;
    // The length is tested before ParseCount, so the optional third word is read only when it
    // exists.
    if ((n != first + 2 && n != first + 3) ||
        (n == first + 3 && !ParseCount(line.words[first + 2], wanted))) {
        return Outcome::Wrong("usage: expect ad ACTION TYPE [N]");
    }
    const Alias* action = Find(kActions, line.words[first].text);
    const Alias* type = Find(kTypes, line.words[first + 1].text);
    if (action == nullptr) {
        return Outcome::Wrong(
            fmt::format("an ad action is one of {}, not {}", Names(kActions), line.words[first].text));
    }
    if (type == nullptr) {
        return Outcome::Wrong(
            fmt::format("an ad type is one of {}, not {}", Names(kTypes), line.words[first + 1].text));
    }
    long long count = 0;
    for (const AnalyticsEvent& event : AnalyticsService::Get().Events()) {
        if (IsAdEvent(event) && Matches(*action, Field(event, "action")) &&
            Matches(*type, Field(event, "adType"))) {
            ++count;
        }
    }
    // Without N one matching event is enough. With N the count must be exact, so `ad show banner
    // 0` checks that no banner was shown.
    if (n == first + 3 ? count == wanted : count > 0) {
        return Outcome::Pass();
    }
    return Outcome::Fail(
        fmt::format("{} ad events {}/{}; {}", count, action->script, type->script, RecentAdEvents()));
}

Outcome ExpectMediation(const ScriptLine& line, std::size_t first) {
    long long index = 0;
    // N counts from 1, so 0 is refused here, which also keeps the index - 1 below from wrapping
    // round.
    if (line.words.size() != first + 2 || !ParseCount(line.words[first], index) || index == 0 ||
        !line.words[first + 1].quoted) {
        return Outcome::Wrong("usage: expect mediation N \"TEXT\" (N counts from 1)");
    }
    const std::vector<std::string>& calls = AdNetwork::Get().MediationCalls();
    // An N past the end is a failed check rather than a usage error, as the line itself is sound
    // and the call just hasn't been recorded. The message gives the number of calls so far and the
    // latest one.
    if (static_cast<std::size_t>(index) > calls.size()) {
        return Outcome::Fail(
            fmt::format("{} mediation calls{}{}", calls.size(),
                        calls.empty() ? "" : ", the last: ", calls.empty() ? std::string() : calls.back()));
    }
    const std::string& call = calls[static_cast<std::size_t>(index) - 1];
    // The whole text must be equal, including case and spacing. There is no folding as there is
    // for ad events.
    if (call == line.words[first + 1].text) {
        return Outcome::Pass();
    }
    return Outcome::Fail(fmt::format("mediation call {} was {}", index, call));
}

Outcome ExpectConsent(const ScriptLine& line, std::size_t first) {
    // The word is parsed only to check that it names a status, so a misspelling is a script error
    // and not a check that keeps failing. The comparison below is then made on names.
    if (line.words.size() != first + 1 || !ParseConsentStatus(line.words[first].text)) {
        return Outcome::Wrong("usage: expect consent unknown|required|not-required|obtained");
    }
    const ConsentStatus status = ConsentService::Get().GetConsentStatus();
    if (ConsentStatusName(status) == line.words[first].text) {
        return Outcome::Pass();
    }
    return Outcome::Fail(fmt::format("consent status {}", ConsentStatusName(status)));
}

Outcome Ads(const ScriptLine& line) {
    if (line.words.size() < 2) {
        return Outcome::Wrong("usage: ads KEY=VALUE ... (" + AdsSettings::CommandSummary() + ")");
    }
    // Every pair is checked before any is stored, so a bad line changes nothing.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 1; i < line.words.size(); ++i) {
            const std::string& pair = line.words[i].text;
            // Splits at the first '=', so a value may hold more of them: "a=b=c" gives the key "a"
            // and the value "b=c". An empty key is refused here, while an empty value is left for
            // AdsSettings to judge.
            const std::size_t equals = pair.find('=');
            if (equals == std::string::npos || equals == 0) {
                return Outcome::Wrong("ads takes KEY=VALUE pairs; got " + pair);
            }
            std::string error;
            // The last argument is true only in the second pass. A bad pair anywhere in the line
            // returns during the first pass, before any call has been made with it set.
            if (!AdsSettings::Apply(pair.substr(0, equals), pair.substr(equals + 1), error, pass == 1)) {
                return Outcome::Wrong(error);
            }
        }
    }
    return Outcome::Pass();
}

} // namespace

void AddAdsCommands(ScenarioRunner& runner) {
    runner.AddCommand(
        "ads", [](ScenarioRunner&, const ScriptLine& line) { return Ads(line); }, true);
    runner.AddCondition("ad", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        return ExpectAd(line, first);
    });
    runner.AddCondition("mediation", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        return ExpectMediation(line, first);
    });
    runner.AddCondition("consent", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        return ExpectConsent(line, first);
    });
}
