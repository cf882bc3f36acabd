#pragma once
// CommandLine: the options of the sandline executable.

#include "app/runner/GameApp.h"

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    /// --data-dir was given; without it a headless run works in a fresh scratch folder.
    bool dataDirectoryGiven = false;
    /// --link-opener: the program the window opens links with; unset: the desktop config's.
    std::optional<std::string> linkOpener;
    std::string script; // a file, or "-" for standard input
    std::string clock;  // ISO 8601
    std::string culture;
    std::string platform;
    bool offline = false;
    bool logAlways = false;
    std::string size; // WIDTHxHEIGHT for screenshots and the window
    /// --size parsed; 0 when not given.
    int width = 0;
    int height = 0;
    /// --window: open the window (the default without --headless).
    bool window = false;
    /// --fullscreen: start the window fullscreen (F11 toggles it).
    bool fullscreen = false;
    GameAppSettings app;

    /// Parses argv; false with `error` set on an unknown option or a bad value.
    static bool Parse(const std::vector<std::string>& arguments, CommandLine& out, std::string& error);
    static std::string Usage();
    /// "sandline VERSION".
    static std::string VersionLine();
    /// Reads WIDTHxHEIGHT (each 1..8192); false on anything else.
    static bool ParseSize(const std::string& text, int& width, int& height);
};
