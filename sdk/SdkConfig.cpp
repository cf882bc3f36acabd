#include "sdk/SdkConfig.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

#include <fmt/format.h>
#include <fstream>
#include <iterator>

namespace {

struct ConfigState {
    nlohmann::json loaded = nlohmann::json::object(); // the last file read
    nlohmann::json current = nlohmann::json::object();
};

ConfigState& State() {
    static ConfigState state;
    return state;
}

// Turns the parser's byte offset into the line and column an editor shows.
std::string Position(const std::string& text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

// The parser's own words without its prefix and position ("syntax error while parsing ...").
std::string ParseProblem(const nlohmann::json::parse_error& e) {
    const std::string what = e.what();
    const std::size_t position = what.find("parse error");
    const std::size_t colon = position == std::string::npos ? position : what.find(": ", position);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Each fresh engine starts from the loaded file again.
const StaticState::Registration resetConfig{&SdkConfig::ResetToLoaded};

} // namespace

bool SdkConfig::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot read the SDK config file {}", file.string());
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts the offending byte from 1; the position names the byte itself.
        const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
        error =
            fmt::format("{}: malformed JSON at {}: {}", file.string(), Position(text, at), ParseProblem(e));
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
    state.loaded = std::move(parsed);
    state.current = state.loaded;
    return true;
}

const nlohmann::json& SdkConfig::Section(std::string_view name) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& current = State().current;
    const auto it = current.find(name);
    return it != current.end() ? *it : empty;
}

void SdkConfig::Set(std::string_view section, std::string_view key, nlohmann::json value) {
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
