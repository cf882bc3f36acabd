#pragma once
// StoreFileCheck: what the store learns about its file before SQLite touches it. SQLite would
// block on a FIFO, read a device without end or create a file through a dangling link, so
// anything but a regular file (or a link to one) is refused first, companions included; a file
// of another format is recognised by its first bytes, so its companions can be moved aside
// exactly as they were.

#include <filesystem>
#include <string>

/// Why `file` or one of its -wal, -shm and -journal companions is not a regular file (or a
/// symbolic link to one), e.g. "prefs.sqlite is a directory"; empty when every one that exists is.
std::string NonRegularStoreFile(const std::filesystem::path& file);

/// True when `file` has content that does not start as an SQLite database does.
bool HasForeignHeader(const std::filesystem::path& file);

/// True when `file` exists with 0 bytes and no write-ahead log holds anything for it: SQLite
/// reads that as an empty store.
bool IsEmptyStoreFile(const std::filesystem::path& file);
