#pragma once
// Log: the engine's one-line log. Every line carries a level and the subsystem that wrote it.
// A global output switch turns all output off (the game does so once its ad service starts);
// lines written while it is off go nowhere. Sinks: stderr and an optional file. File lines start
// with the seconds since the run's start mark, so a log appended to over many starts still shows
// when each line came and which start it belongs to; stderr lines are plain.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
    LogLevel level;
    std::string category;
    std::string message;
};

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, "Game", message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, "Game", message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, "Game", message); }
    static void Info(std::string_view category, std::string_view message) {
        Write(LogLevel::Info, category, message);
    }
    static void Warning(std::string_view category, std::string_view message) {
        Write(LogLevel::Warning, category, message);
    }
    static void Error(std::string_view category, std::string_view message) {
        Write(LogLevel::Error, category, message);
    }
    static void Write(LogLevel level, std::string_view category, std::string_view message);

    /// The global output switch; off drops every line.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    /// Whether a line written now reaches the output, so per-frame lines can skip their formatting.
    static bool IsWriting();
    /// Keeps output on whatever SetEnabled says (diagnosis only).
    static void SetAlwaysOn(bool alwaysOn);

    static void SetStderrSink(bool enabled);
    /// Appends lines to the file; an empty path closes the file sink. Returns false when it
    /// cannot be opened (reported on stderr).
    static bool SetFileSink(const std::filesystem::path& path);
    /// Writes "--- TEXT" into the log file (only there, whatever the output switch says) and
    /// restarts the clock that times the file's lines.
    static void MarkStart(std::string_view text);

    /// Lines written while output was on, oldest first (bounded; the oldest are dropped).
    static const std::vector<LogRecord>& History();
    static void ClearHistory();

    /// Back to the start state: output on, stderr on, no file, empty history.
    static void Reset();

    static std::string_view LevelName(LogLevel level);
    static std::string Format(const LogRecord& record);
};
