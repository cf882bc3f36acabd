/*
 * Renames a store and its companions to a timestamped name that is free for the whole set. Names
 * are tried with a rising counter until neither the target nor a companion name exists; then the
 * main file moves first and the companions follow. Everything is a rename within the same folder,
 * so no content is copied.
 */
#include "engine/platform/StoreQuarantine.h"

#include <array>
#include <fmt/format.h>
#include <string_view>

using namespace std::chrono;
namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};
constexpr int kMostAttempts = 1000;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

bool Exists(const fs::path& path) {
    std::error_code ignored;
    // Does not follow links, so a dangling link still occupies its name.
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

// Companion names count as well, because a POSIX rename silently replaces an existing file.
bool IsTaken(const fs::path& target) {
    if (Exists(target)) {
        return true;
    }
    for (const std::string_view suffix : kCompanionSuffixes) {
        if (Exists(WithSuffix(target, suffix))) {
            return true;
        }
    }
    return false;
}

} // namespace

fs::path QuarantineName(const fs::path& file, sys_seconds when, int counter) {
    const sys_days date = floor<days>(when);
    const year_month_day calendar{date};
    const hh_mm_ss clock{when - date};
    std::string suffix =
        fmt::format(".corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", static_cast<int>(calendar.year()),
                    static_cast<unsigned>(calendar.month()), static_cast<unsigned>(calendar.day()),
                    clock.hours().count(), clock.minutes().count(), clock.seconds().count());
    if (counter > 1) {
        suffix += fmt::format("-{}", counter);
    }
    return WithSuffix(file, suffix);
}

fs::path MoveStoreAside(const fs::path& file, sys_seconds when, std::error_code& error) {
    error.clear();
    fs::path target;
    for (int counter = 1; counter <= kMostAttempts && target.empty(); ++counter) {
        fs::path candidate = QuarantineName(file, when, counter);
        if (!IsTaken(candidate)) {
            target = std::move(candidate);
        }
    }
    // Every candidate was taken: report an error with nothing moved.
    if (target.empty()) {
        error = std::make_error_code(std::errc::file_exists);
        return {};
    }
    // The main file goes first, so a failure here leaves the whole set under its old names.
    fs::rename(file, target, error);
    if (error) {
        return {};
    }
    for (const std::string_view suffix : kCompanionSuffixes) {
        const fs::path companion = WithSuffix(file, suffix);
        if (Exists(companion)) {
            fs::rename(companion, WithSuffix(target, suffix), error);
            if (error) {
                // Stops at the first companion that fails; those already moved stay with the
                // target, the rest keep their old names.
                return target;
            }
        }
    }
    return target;
}
