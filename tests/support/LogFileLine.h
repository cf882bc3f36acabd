#pragma once
// LogFileLine: a line of the log file split into its time stamp (seconds since the start mark,
// "%10.3f ") and the plain log line after it.

#include <cctype>
#include <optional>
#include <string>

struct LogFileLine {
    double seconds = 0.0;
    std::string text; // "[level] Category: message"

    /// Nothing when the line does not start with a stamp of three decimals and a space.
    static std::optional<LogFileLine> Parse(const std::string& line) {
        std::size_t i = line.find_first_not_of(' ');
        const std::size_t digits = i;
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        if (i == digits || i + 5 > line.size() || line[i] != '.' || line[i + 4] != ' ') {
            return std::nullopt;
        }
        for (std::size_t d = i + 1; d < i + 4; ++d) {
            if (!std::isdigit(static_cast<unsigned char>(line[d]))) {
                return std::nullopt;
            }
        }
        return LogFileLine{std::stod(line.substr(digits, i + 4 - digits)), line.substr(i + 5)};
    }
};
