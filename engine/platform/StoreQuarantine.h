#pragma once
// StoreQuarantine: moves an unusable store file out of the way without destroying it, so a
// fresh store can start in its place and the old file stays available for a bug report.
// "prefs.sqlite" becomes "prefs.sqlite.corrupt-20261222-211500" (UTC), or "...-211500-2" when
// that name is taken. SQLite's companion files move along under the matching names
// ("...-211500-wal"), so the moved set can still be opened as it was.

#include <chrono>
#include <filesystem>
#include <system_error>

/// The name `file` is moved to for attempt `counter` (1 = no counter suffix).
std::filesystem::path QuarantineName(const std::filesystem::path& file, std::chrono::sys_seconds when,
                                     int counter);

/// Moves `file` and its -wal, -shm and -journal companions to the first free quarantine name.
/// Returns the new name of `file`. On failure `error` is set; the returned path is empty if
/// nothing was moved, or names where `file` went if only a companion could not be moved.
std::filesystem::path MoveStoreAside(const std::filesystem::path& file, std::chrono::sys_seconds when,
                                     std::error_code& error);
