#pragma once
// WindowSettings: how the player left the window (its windowed size and whether it was
// fullscreen) and the settings screen's choices (music and effects volumes, the frame-time
// readout), kept in the user's own settings file, $XDG_CONFIG_HOME/sandline/window.json or
// ~/.config/sandline/window.json, apart from the game's preference store. A missing file gives the
// defaults. A malformed one is moved aside (window.json.corrupt-<UTC time>) with one error line
// and the defaults are used; one that cannot be read, a directory or any other non-regular file
// gets one error line, the defaults for the run, and is left as it is (nothing is saved over
// it). Saving writes a fresh temporary file beside it (O_CREAT | O_EXCL, never through a leftover
// or a link), syncs it and renames it over the old one.

#include <filesystem>
#include <string>

class WindowSettings {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    /// The smallest window whose menus still fit and read well.
    static constexpr int kMinWidth = 960;
    static constexpr int kMinHeight = 540;

    /// The windowed size in screen coordinates (kept while fullscreen).
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool fullscreen = false;
    /// 0..1, as the audio model takes them.
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    bool showFrameTime = false;
    /// Set by Load when the file there could not be read: Save then leaves it as it is.
    bool leaveFileAlone = false;

    /// The settings file of this user.
    static std::filesystem::path DefaultFile();
    static WindowSettings Load(const std::filesystem::path& file);
    /// Writes the file (creating its folder); false with `error` set. Does nothing when
    /// leaveFileAlone is set.
    bool Save(const std::filesystem::path& file, std::string& error) const;
};
