#pragma once
// Helpers shared by the platform tests: a private temporary folder per test and a view of the
// log lines a test caused.

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace platform_tests {

// A fresh folder under the system temp folder, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sandline-platform-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Starts a test with an empty log history and keeps the lines off stderr.
inline void StartLogCapture() {
    Log::Reset();
    Log::SetStderrSink(false);
}

inline std::vector<LogRecord> LoggedLines(LogLevel level, std::string_view category) {
    std::vector<LogRecord> lines;
    for (const LogRecord& record : Log::History()) {
        if (record.level == level && record.category == category) {
            lines.push_back(record);
        }
    }
    return lines;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace platform_tests
