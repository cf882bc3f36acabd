#include "frontend/window/WindowSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/StoreQuarantine.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The file is a handful of flat values; anything much larger or deeper is not ours.
constexpr std::size_t kMostBytes = 64 * 1024;
constexpr int kMostDepth = 8;

enum class ReadResult { Missing, Read, Unusable };

// Reads the file without blocking on a FIFO or reading a device; `problem` says why it could not.
ReadResult ReadSettingsFile(const fs::path& file, std::string& text, std::string& problem) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            return ReadResult::Missing;
        }
        problem = std::string("cannot be read: ") + std::strerror(errno);
        return ReadResult::Unusable;
    }
    struct stat info {};
    ReadResult result = ReadResult::Read;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = S_ISDIR(info.st_mode) ? "is a directory" : "is not a regular file";
        result = ReadResult::Unusable;
    } else if (static_cast<std::size_t>(info.st_size) > kMostBytes) {
        problem = "is larger than a settings file can be";
        result = ReadResult::Unusable;
    } else {
        text.resize(static_cast<std::size_t>(info.st_size));
        const ssize_t size = ::pread(fd, text.data(), text.size(), 0);
        if (size < 0) {
            problem = std::string("cannot be read: ") + std::strerror(errno);
            result = ReadResult::Unusable;
        } else {
            text.resize(static_cast<std::size_t>(size));
        }
    }
    ::close(fd);
    return result;
}

// The settings object, or nothing when the text is not JSON, not an object or nested too deep.
std::optional<nlohmann::json> ParseSettings(const std::string& text) {
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t limit = [&](int depth, nlohmann::json::parse_event_t,
                                                        nlohmann::json&) {
        tooDeep = tooDeep || depth > kMostDepth;
        return !tooDeep; // what lies deeper is dropped, so it is never built
    };
    nlohmann::json json = nlohmann::json::parse(text, limit, false);
    if (tooDeep || json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    return json;
}

// Writes `bytes` to a new file beside `file` (never one that is already there, nor through a
// link) and makes it durable; returns its name, or an empty path with `error` set.
fs::path WriteFreshTemporary(const fs::path& file, const std::string& bytes, std::string& error) {
    std::string pattern = file.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC); // O_CREAT | O_EXCL, mode 0600
    if (fd < 0) {
        error = "cannot create a temporary file beside " + file.string() + ": " + std::strerror(errno);
        return {};
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool complete = written == bytes.size() && ::fsync(fd) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!complete || !closed) {
        error = "cannot write " + pattern + ": " + std::strerror(complete ? errno : savedErrno);
        ::unlink(pattern.c_str());
        return {};
    }
    return pattern;
}

// Makes the rename itself durable, as far as the folder allows.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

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
    std::string text;
    std::string problem;
    switch (ReadSettingsFile(file, text, problem)) {
    case ReadResult::Missing:
        return settings; // first start
    case ReadResult::Unusable:
        Log::Error("Frontend", "the window settings " + file.string() + " " + problem +
                                   "; using the defaults and leaving it as it is");
        settings.leaveFileAlone = true;
        return settings;
    case ReadResult::Read:
        break;
    }
    const std::optional<nlohmann::json> parsed = ParseSettings(text);
    if (!parsed) {
        // Moved aside, not overwritten: the player may want what was in it.
        std::error_code moveError;
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        const fs::path movedTo = MoveStoreAside(file, now, moveError);
        if (movedTo.empty()) {
            Log::Error("Frontend", "the window settings " + file.string() +
                                       " are not valid settings JSON and could not be moved aside (" +
                                       moveError.message() + "); using the defaults and leaving it as it is");
            settings.leaveFileAlone = true;
        } else {
            Log::Error("Frontend", "the window settings " + file.string() +
                                       " are not valid settings JSON; moved them to " + movedTo.string() +
                                       " and using the defaults");
        }
        return settings;
    }
    const nlohmann::json& json = *parsed;
    auto size = [&](const char* key, int fallback, int minimum) {
        const auto found = json.find(key);
        if (found == json.end() || !found->is_number_integer()) {
            return fallback;
        }
        // Read wide, so a value beyond 32 bits clamps instead of wrapping.
        if (found->is_number_unsigned()) {
            return static_cast<int>(std::clamp<std::uint64_t>(found->get<std::uint64_t>(), minimum, 16384));
        }
        return static_cast<int>(std::clamp<std::int64_t>(found->get<std::int64_t>(), minimum, 16384));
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
        const double value = found->get<double>();
        return std::isfinite(value) ? static_cast<float>(std::clamp(value, 0.0, 1.0)) : 1.0f;
    };
    settings.fullscreen = flag("fullscreen", false);
    settings.showFrameTime = flag("showFrameTime", false);
    settings.musicVolume = volume("musicVolume");
    settings.effectsVolume = volume("effectsVolume");
    return settings;
}

bool WindowSettings::Save(const std::filesystem::path& file, std::string& error) const {
    if (leaveFileAlone) {
        return true; // said at load; what is there stays
    }
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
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
    // A fresh file renamed over the old one: a crash mid-write never leaves half a file.
    const fs::path temporary = WriteFreshTemporary(file, json.dump(2) + "\n", error);
    if (temporary.empty()) {
        return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}
