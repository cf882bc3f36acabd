/*
 * Judges from environment variables and a few file system paths whether SDL is likely to find a
 * display or sound, without starting SDL. Host gathers those inputs in one value, so the checks
 * read no environment themselves. The display and driver checks matter only before SDL's video
 * starts.
 */
#include "frontend/window/SdlStartup.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <cstdlib>
#include <system_error>

namespace {

// An unset variable and an empty one both come back as "", so the checks treat them alike.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // With the error_code overload, a path that cannot be examined counts as absent instead of
    // throwing.
    return std::filesystem::exists(path, ec);
}

void ToLog(void* /*userdata*/, int /*category*/, SDL_LogPriority priority, const char* message) {
    // SDL's priorities rise with severity, so critical messages land here too.
    if (priority >= SDL_LOG_PRIORITY_ERROR) {
        Log::Error("SDL", message);
    } else if (priority == SDL_LOG_PRIORITY_WARN) {
        Log::Warning("SDL", message);
    }
}

} // namespace

SdlStartup::Host SdlStartup::Host::FromEnvironment() {
    Host host;
    host.display = Variable("DISPLAY");
    host.waylandDisplay = Variable("WAYLAND_DISPLAY");
    host.runtimeDir = Variable("XDG_RUNTIME_DIR");
    host.videoDriver = Variable("SDL_VIDEODRIVER");
    host.audioDriver = Variable("SDL_AUDIODRIVER");
    host.pulseServer = Variable("PULSE_SERVER");
    return host;
}

bool SdlStartup::HasDisplay(const Host& host) {
    if (!host.videoDriver.empty() || !host.display.empty()) {
        return true;
    }
    // Wayland's socket lives in the runtime folder; without that folder its client only complains.
    if (host.runtimeDir.empty()) {
        return false;
    }
    const std::string socket = host.waylandDisplay.empty() ? "wayland-0" : host.waylandDisplay;
    // An absolute WAYLAND_DISPLAY also works: joining paths with / drops the left side when the
    // right one is absolute.
    return Exists(std::filesystem::path(host.runtimeDir) / socket);
}

const char* SdlStartup::VideoDrivers(const Host& host) {
    return host.videoDriver.empty() && host.runtimeDir.empty() ? "x11" : nullptr;
}

bool SdlStartup::HasSound(const Host& host) {
    if (!host.audioDriver.empty() || !host.pulseServer.empty()) {
        return true;
    }
    if (!host.runtimeDir.empty()) {
        const std::filesystem::path runtime(host.runtimeDir);
        if (Exists(runtime / "pulse" / "native") || Exists(runtime / "pipewire-0")) {
            return true;
        }
    }
    std::error_code ec;
    // A missing folder sets ec, which ends the loop and means no card.
    for (std::filesystem::directory_iterator card(host.soundCards, ec), end; !ec && card != end;
         card.increment(ec)) {
        // Matches names that start with "pcm", such as pcmC0D0p; a control node like controlC0
        // alone does not count as sound.
        if (card->path().filename().string().rfind("pcm", 0) == 0) {
            return true;
        }
    }
    return false;
}

void SdlStartup::RouteSdlLog() {
    SDL_LogSetOutputFunction(ToLog, nullptr);
}
