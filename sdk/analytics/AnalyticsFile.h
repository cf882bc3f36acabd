#pragma once
// AnalyticsFile: the append-only file the analytics service writes its event lines to. It opens
// once, on the first line, and flushes every line as it is written, so a crash of the game keeps
// every line sent before it. A file that cannot be opened is reported once; lines then stay in
// memory only.

#include <filesystem>
#include <fstream>
#include <string_view>

class AnalyticsFile {
public:
    /// An empty path writes nothing.
    explicit AnalyticsFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }
    /// Appends one line (a newline is added) and flushes it.
    void Append(std::string_view line);

private:
    std::filesystem::path path_;
    std::ofstream out_;
    bool failed_ = false;
};
