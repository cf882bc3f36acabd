#pragma once
// SdlStartup: what the window checks before it starts SDL, so a machine without a display or a
// sound device gets one clear line instead of the stream SDL and the libraries under it write
// (ALSA's card errors, the Wayland client's runtime-folder error). It looks only for the usual
// signs (a display variable, a sound server's socket, a sound card); whatever SDL is told through
// SDL_VIDEODRIVER or SDL_AUDIODRIVER is trusted as asked. SDL's own log lines go to Log.

#include <filesystem>
#include <string>

class SdlStartup {
public:
    /// The parts of the host the checks read; FromEnvironment fills them from this process.
    struct Host {
        std::string display;        // DISPLAY
        std::string waylandDisplay; // WAYLAND_DISPLAY
        std::string runtimeDir;     // XDG_RUNTIME_DIR
        std::string videoDriver;    // SDL_VIDEODRIVER
        std::string audioDriver;    // SDL_AUDIODRIVER
        std::string pulseServer;    // PULSE_SERVER
        std::filesystem::path soundCards = "/dev/snd";
        static Host FromEnvironment();
    };

    /// True when a window can be expected to open (an X or Wayland display, or a driver asked for).
    static bool HasDisplay(const Host& host);
    /// The video drivers SDL should try, or nullptr for its own order: without a runtime folder a
    /// Wayland attempt can only fail, loudly, so only X is tried.
    static const char* VideoDrivers(const Host& host);
    /// True when a sound device can be expected (a sound server's socket, a card, or a driver
    /// asked for).
    static bool HasSound(const Host& host);
    /// Sends SDL's log lines to Log (warnings and errors; the chatter below them is dropped).
    static void RouteSdlLog();
};
