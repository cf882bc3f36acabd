#include "frontend/window/WindowSettings.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

std::filesystem::path WindowSettings::DefaultFile() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "sandline" / "window.json";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".config" / "sandline" / "window.json";
    }
    return std::filesystem::current_path() / "sandline-window.json";
}

WindowSettings WindowSettings::Load(const std::filesystem::path& file) {
    WindowSettings settings;
    std::ifstream in(file);
    if (!in) {
        return settings; // first start
    }
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("Frontend",
                     "the window settings " + file.string() + " are not valid JSON; using defaults");
        return settings;
    }
    auto size = [&](const char* key, int fallback, int minimum) {
        const auto found = json.find(key);
        if (found == json.end() || !found->is_number_integer()) {
            return fallback;
        }
        return std::clamp(found->get<int>(), minimum, 16384);
    };
    settings.width = size("width", kDefaultWidth, kMinWidth);
    settings.height = size("height", kDefaultHeight, kMinHeight);
    auto flag = [&](const char* key, bool fallback) {
        const auto found = json.find(key);
        return found != json.end() && found->is_boolean() ? found->get<bool>() : fallback;
    };
    auto volume = [&](const char* key) {
        const auto found = json.find(key);
        if (found == json.end() || !found->is_number()) {
            return 1.0f;
        }
        const float value = found->get<float>();
        return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f;
    };
    settings.fullscreen = flag("fullscreen", false);
    settings.showFrameTime = flag("showFrameTime", false);
    settings.musicVolume = volume("musicVolume");
    settings.effectsVolume = volume("effectsVolume");
    return settings;
}

bool WindowSettings::Save(const std::filesystem::path& file, std::string& error) const {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // Write beside it and rename, so a crash mid-write never leaves half a file.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        // Volumes in thousandths: the file reads 0.4, not the float's 0.4000000059604645.
        const auto thousandths = [](float volume) {
            return std::round(static_cast<double>(volume) * 1000.0) / 1000.0;
        };
        const nlohmann::json json{{"width", width},
                                  {"height", height},
                                  {"fullscreen", fullscreen},
                                  {"musicVolume", thousandths(musicVolume)},
                                  {"effectsVolume", thousandths(effectsVolume)},
                                  {"showFrameTime", showFrameTime}};
        out << json.dump(2) << "\n";
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}
