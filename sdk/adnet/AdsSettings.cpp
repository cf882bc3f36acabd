/*
 * Checks, stores and reads the settings of three config sections against one static table. Apply
 * finds a row by command name, checks the text and may write it to SdkConfig; Validate walks what
 * SdkConfig holds and finds rows by section and name. Choice and Seconds read SdkConfig on each
 * call and fall back to the row's default. Problem holds the value rules that Validate, Choice and
 * the choice keys of Apply share. A new setting needs a row in the table before these methods know
 * it.
 */
#include "sdk/adnet/AdsSettings.h"

#include "engine/core/Log.h"
#include "sdk/SdkConfig.h"

#include <array>
#include <charconv>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace {

// One key: where it lives, what the command calls it, and its values. A choice key lists its
// values (the first is the default); a seconds key has an empty list and a default number.
struct Key {
    std::string_view command;
    std::string_view section;
    std::string_view name;
    std::vector<std::string_view> choices;
    double seconds = 0;
};

// Built on first use and const from then on, so the Key pointers the two finders return stay
// valid. Commands must be unique, since the first match wins; a command may differ from its config
// key, as consent does for consent.status.
const std::vector<Key>& Keys() {
    static const std::vector<Key> keys{
        {"adapters", "ads", "adapters", {"ready", "none", "mixed"}},
        {"init", "ads", "init", {}, 1.0},
        {"fill", "ads", "fill", {"yes", "no", "error"}},
        {"fill.banner", "ads", "fill.banner", {"yes", "no", "error"}},
        {"fill.interstitial", "ads", "fill.interstitial", {"yes", "no", "error"}},
        {"fill.rewarded", "ads", "fill.rewarded", {"yes", "no", "error"}},
        {"fill.appopen", "ads", "fill.appopen", {"yes", "no", "error"}},
        {"latency", "ads", "latency", {}, 0.5},
        {"show", "ads", "show", {"ok", "fail"}},
        {"close", "ads", "close", {}, 3.0},
        {"reward", "ads", "reward", {"yes", "no"}},
        {"rewardedLength", "ads", "rewardedLength", {}, 5.0},
        {"consent", "consent", "status", {"not-required", "required", "obtained"}},
        {"form", "consent", "form", {"accept", "dismiss", "error"}},
        {"update", "consent", "update", {"ok", "error"}},
        {"formDelay", "consent", "formDelay", {}, 1.0},
        {"updateDelay", "consent", "updateDelay", {}, 0.2},
        {"dependencies", "appplatform", "dependencies", {"available", "missing"}},
        {"checkDelay", "appplatform", "checkDelay", {}, 0.1},
    };
    return keys;
}

const Key* FindByCommand(std::string_view command) {
    for (const Key& key : Keys()) {
        if (key.command == command) {
            return &key;
        }
    }
    return nullptr;
}

const Key* FindInSection(std::string_view section, std::string_view name) {
    for (const Key& key : Keys()) {
        if (key.section == section && key.name == name) {
            return &key;
        }
    }
    return nullptr;
}

std::string Choices(const Key& key) {
    std::string text;
    for (std::string_view choice : key.choices) {
        // The text is empty only before the first choice, so the bar lands between choices:
        // yes|no|error.
        text += text.empty() ? "" : "|";
        text += choice;
    }
    return text;
}

// The problem with a stored value, or nothing when it is fine.
std::optional<std::string> Problem(const Key& key, const nlohmann::json& value) {
    // An empty choice list marks a seconds key: 2 and 0.5 pass, while -1 or the string "2" gets
    // the message below.
    if (key.choices.empty()) {
        if (value.is_number() && value.get<double>() >= 0) {
            return std::nullopt;
        }
        return fmt::format("{}.{} must be a number of seconds >= 0, not {}", key.section, key.name,
                           value.dump());
    }
    // The type is tested first because get<std::string>() throws on a value that isn't a string;
    // such a value ends at the message below.
    if (value.is_string()) {
        for (std::string_view choice : key.choices) {
            if (choice == value.get<std::string>()) {
                return std::nullopt;
            }
        }
    }
    return fmt::format("{}.{} must be one of {}, not {}", key.section, key.name, Choices(key), value.dump());
}

// Sections other than consent and appplatform, ads among them, log under AdNet.
std::string_view LogCategory(std::string_view section) {
    if (section == "consent") {
        return "Consent";
    }
    return section == "appplatform" ? "AppPlatform" : "AdNet";
}

} // namespace

bool AdsSettings::Apply(std::string_view command, std::string_view value, std::string& error, bool store) {
    const Key* key = FindByCommand(command);
    if (key == nullptr) {
        error = fmt::format("unknown ads setting \"{}\" (known: {})", command, CommandSummary());
        return false;
    }
    nlohmann::json stored;
    if (key->choices.empty()) {
        double seconds = -1;
        const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        // The number must use up the whole text: for "1.5s" from_chars stops at the "s", so end
        // falls short and the value is refused. Empty text is refused through problem.
        if (problem != std::errc() || end != value.data() + value.size() || seconds < 0) {
            error = fmt::format("ads {}={}: the value must be a number of seconds >= 0", command, value);
            return false;
        }
        stored = seconds;
    } else {
        // Wrapped as JSON first, so that the check for stored config values serves the command
        // too.
        stored = std::string(value);
        if (Problem(*key, stored)) {
            error = fmt::format("ads {}={}: the value must be one of {}", command, value, Choices(*key));
            return false;
        }
    }
    // Without store the call is a dry run with the same checks and the same error text.
    if (store) {
        SdkConfig::Set(key->section, key->name, std::move(stored));
    }
    return true;
}

bool AdsSettings::Validate(std::string& error) {
    for (std::string_view section : {"ads", "consent", "appplatform"}) {
        for (const auto& [name, value] : SdkConfig::Section(section).items()) {
            // ads.units has no row in the table, so it is handled before the lookup would call it
            // unknown. Only its being an object is checked here, not its entries.
            if (section == "ads" && name == "units") {
                if (!value.is_object()) {
                    error =
                        fmt::format("ads.units must be an object of unit ID to format, not {}", value.dump());
                    return false;
                }
                continue;
            }
            const Key* key = FindInSection(section, name);
            if (key == nullptr) {
                error = fmt::format("unknown SDK config key {}.{}", section, name);
                return false;
            }
            if (auto problem = Problem(*key, value)) {
                error = *problem;
                return false;
            }
        }
    }
    return true;
}

// Tries the exact key, then the part before the dot, then the first choice of the row. Empty text
// comes back for a key that isn't in the table or that holds seconds.
std::string AdsSettings::Choice(std::string_view section, std::string_view name) {
    const Key* key = FindInSection(section, name);
    if (key == nullptr || key->choices.empty()) {
        return {};
    }
    const nlohmann::json& values = SdkConfig::Section(section);
    auto it = values.find(name);
    const std::size_t dot = name.find('.');
    // With fill.banner unset, dot is 4 and the lookup repeats with "fill". The value found is
    // still checked against the row of fill.banner, so both rows need the same choices.
    if (it == values.end() && dot != std::string_view::npos) {
        it = values.find(name.substr(0, dot)); // fill.banner falls back to fill
    }
    if (it == values.end()) {
        return std::string(key->choices.front());
    }
    // The caller gets a listed choice even when the stored value is bad, and the error is logged
    // again on each such read.
    if (auto problem = Problem(*key, *it)) {
        Log::Error(LogCategory(section),
                   fmt::format("SDK config {}; using {}", *problem, key->choices.front()));
        return std::string(key->choices.front());
    }
    return it->get<std::string>();
}

// A key missing from the table gives 0 without reading the config. A choice key passed here would
// carry the default 0, since its row sets no number.
double AdsSettings::Seconds(std::string_view section, std::string_view name) {
    const Key* key = FindInSection(section, name);
    if (key == nullptr) {
        return 0;
    }
    return SdkConfig::Number(section, name, key->seconds, 0.0, LogCategory(section));
}

std::string AdsSettings::CommandSummary() {
    std::string text;
    for (const Key& key : Keys()) {
        text += text.empty() ? "" : " ";
        // A seconds key prints as init=S, a choice key as show=ok|fail, in table order.
        text += key.choices.empty() ? fmt::format("{}=S", key.command)
                                    : fmt::format("{}={}", key.command, Choices(key));
    }
    return text;
}
