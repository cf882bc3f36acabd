/*
 * Settings live in two JSON objects, the content last loaded and a working copy. Section, Number
 * and Text read the working copy and Set writes to it, so ResetToLoaded can drop the overrides by
 * copying the loaded content back. Values are looked up again on each call rather than cached.
 */
#include "sdk/SdkConfig.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/sceneio/DataFile.h"

#include <fmt/format.h>

namespace {

struct ConfigState {
    nlohmann::json loaded = nlohmann::json::object(); // the last file read
    nlohmann::json current = nlohmann::json::object();
};

// The function-local static is built at first use, so code that runs during static initialisation
// does not depend on the order of globals across files.
ConfigState& State() {
    static ConfigState state;
    return state;
}

// Each fresh engine starts from the loaded file again.
const StaticState::Registration resetConfig{&SdkConfig::ResetToLoaded};

} // namespace

bool SdkConfig::Load(const std::filesystem::path& file, std::string& error) {
    // Parsing and checking work on this local; the shared state is touched only after every
    // section has passed, so a failure cannot leave it half changed.
    nlohmann::json parsed;
    if (!DataFile::ReadJson(file, "the SDK config", parsed, error)) {
        return false;
    }
    if (!parsed.is_object()) {
        error = fmt::format("{}: the SDK config must be a JSON object of sections, not {}", file.string(),
                            parsed.type_name());
        return false;
    }
    for (const auto& [name, section] : parsed.items()) {
        if (!section.is_object()) {
            error = fmt::format("{}: section \"{}\" must be an object, not {}", file.string(), name,
                                section.type_name());
            return false;
        }
    }
    ConfigState& state = State();
    // `parsed` is empty of use after the move, so the working copy is taken from `loaded`;
    // overrides made before this load are lost with it.
    state.loaded = std::move(parsed);
    state.current = state.loaded;
    return true;
}

const nlohmann::json& SdkConfig::Section(std::string_view name) {
    // Static because the result is a reference and must outlive the call. A reference to a found
    // section points into the working copy, so do not keep it across Load, Clear or ResetToLoaded.
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& current = State().current;
    const auto it = current.find(name);
    return it != current.end() ? *it : empty;
}

void SdkConfig::Set(std::string_view section, std::string_view key, nlohmann::json value) {
    // Indexing adds a missing section as null, which the check below turns into an object before
    // the key is written.
    nlohmann::json& target = State().current[std::string(section)];
    if (!target.is_object()) {
        target = nlohmann::json::object();
    }
    target[std::string(key)] = std::move(value);
}

void SdkConfig::Clear() {
    ConfigState& state = State();
    state.loaded = nlohmann::json::object();
    state.current = nlohmann::json::object();
}

void SdkConfig::ResetToLoaded() {
    ConfigState& state = State();
    state.current = state.loaded;
}

std::filesystem::path SdkConfig::DefaultFile(const std::filesystem::path& assetsDirectory) {
    return assetsDirectory / "config" / "sdk.json";
}

double SdkConfig::Number(std::string_view section, std::string_view key, double fallback, double minimum,
                         std::string_view logCategory) {
    const nlohmann::json& values = Section(section);
    const auto it = values.find(key);
    if (it == values.end()) {
        return fallback;
    }
    // The type is tested first because get<double> throws on a text. With a minimum of 0, 0 is
    // accepted and -1 is replaced; the fallback itself is not checked against the minimum.
    if (!it->is_number() || it->get<double>() < minimum) {
        Log::Error(logCategory,
                   fmt::format("SDK config {}.{} must be a number of at least {}, not {}; using {}", section,
                               key, minimum, it->dump(), fallback));
        return fallback;
    }
    return it->get<double>();
}

std::string SdkConfig::Text(std::string_view section, std::string_view key, std::string_view fallback,
                            std::string_view logCategory) {
    const nlohmann::json& values = Section(section);
    const auto it = values.find(key);
    if (it == values.end()) {
        return std::string(fallback);
    }
    if (!it->is_string()) {
        Log::Error(logCategory, fmt::format("SDK config {}.{} must be a text, not {}; using \"{}\"", section,
                                            key, it->dump(), fallback));
        return std::string(fallback);
    }
    return it->get<std::string>();
}
