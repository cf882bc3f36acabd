/*
 * Keeps one process-wide state, made on first use, that every sink and switch setting lives in. A
 * written line first meets the output switch, then joins the bounded history, and is formatted
 * once for whichever of stderr and the file is on. File lines are flushed as they are written and
 * timed from the start mark.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

constexpr std::size_t kHistoryLimit = 20000;

struct LogState {
    bool enabled = true;
    bool alwaysOn = false;
    bool toStderr = true;
    std::ofstream file;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::vector<LogRecord> history;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

void Log::Write(LogLevel level, std::string_view category, std::string_view message) {
    LogState& s = State();
    if (!IsWriting()) {
        return;
    }
    // At 20000 records the oldest 10000 go in one erase, so shifting the vector is paid once per
    // 10000 lines rather than on each one.
    if (s.history.size() >= kHistoryLimit) {
        s.history.erase(s.history.begin(), s.history.begin() + kHistoryLimit / 2);
    }
    s.history.push_back(LogRecord{level, std::string(category), std::string(message)});
    const std::string line = Format(s.history.back());
    if (s.toStderr) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (s.file.is_open()) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - s.start;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%10.3f ", elapsed.count());
        s.file << stamp << line << '\n';
        // Flushed line by line, so the file already holds this line if the process ends abruptly.
        s.file.flush();
    }
}

void Log::MarkStart(std::string_view text) {
    LogState& s = State();
    s.start = std::chrono::steady_clock::now();
    if (s.file.is_open()) {
        s.file << "--- " << text << '\n';
        s.file.flush();
    }
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::IsEnabled() {
    return State().enabled;
}
// alwaysOn outweighs a switched-off enabled without changing it, so IsEnabled still reports the
// switch itself.
bool Log::IsWriting() {
    const auto& s = State();
    return s.enabled || s.alwaysOn;
}
void Log::SetAlwaysOn(bool alwaysOn) {
    State().alwaysOn = alwaysOn;
}
void Log::SetStderrSink(bool enabled) {
    State().toStderr = enabled;
}

bool Log::SetFileSink(const std::filesystem::path& path) {
    LogState& s = State();
    // The old file is closed first, so a failed open leaves no file sink at all.
    if (s.file.is_open()) {
        s.file.close();
    }
    if (path.empty()) {
        return true;
    }
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) {
        std::fprintf(stderr, "[error] Log: cannot open log file %s\n", path.string().c_str());
        return false;
    }
    return true;
}

const std::vector<LogRecord>& Log::History() {
    return State().history;
}
void Log::ClearHistory() {
    State().history.clear();
}

// The start mark is not touched, so file times keep counting from where they did.
void Log::Reset() {
    LogState& s = State();
    s.enabled = true;
    s.alwaysOn = false;
    s.toStderr = true;
    if (s.file.is_open()) {
        s.file.close();
    }
    s.history.clear();
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

std::string Log::Format(const LogRecord& record) {
    std::string line;
    // The 16 spare characters cover the longest frame, "[warning] : ", which takes 12.
    line.reserve(record.category.size() + record.message.size() + 16);
    line += '[';
    line += LevelName(record.level);
    line += "] ";
    line += record.category;
    line += ": ";
    line += record.message;
    return line;
}
