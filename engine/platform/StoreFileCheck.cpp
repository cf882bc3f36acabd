/*
 * Inspects a store's files by their metadata and a short read, without writing to them. The type
 * check stops at the first problem among the main file and its companions, the header check
 * compares the opening bytes, and the empty check looks at the sizes of the file and its log. They
 * share no state and ask the file system afresh, so an answer describes only the moment of the
 * call.
 */
#include "engine/platform/StoreFileCheck.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 4> kSuffixes = {"", "-wal", "-shm", "-journal"};

std::string_view KindName(fs::file_type type) {
    switch (type) {
    case fs::file_type::directory:
        return "a directory";
    case fs::file_type::fifo:
        return "a FIFO (named pipe)";
    case fs::file_type::socket:
        return "a socket";
    case fs::file_type::block:
        return "a block device";
    case fs::file_type::character:
        return "a character device";
    default:
        return "not a regular file";
    }
}

// Empty when `path` is absent, a regular file or a link to one.
std::string Problem(const fs::path& path) {
    std::error_code ignored;
    // Looks at the entry itself without following a link, so a dangling link is seen as a link
    // here and not taken for an absent file.
    const fs::file_type own = fs::symlink_status(path, ignored).type();
    if (own == fs::file_type::not_found || own == fs::file_type::regular) {
        return {};
    }
    const std::string name = path.filename().string();
    if (own != fs::file_type::symlink) {
        return name + " is " + std::string(KindName(own));
    }
    const fs::file_type target = fs::status(path, ignored).type();
    if (target == fs::file_type::regular) {
        return {};
    }
    return name + " is a symbolic link to " +
           (target == fs::file_type::not_found ? std::string("nothing") : std::string(KindName(target)));
}

std::uintmax_t SizeOr0(const fs::path& path) {
    std::error_code ignored;
    const std::uintmax_t size = fs::file_size(path, ignored);
    // On failure file_size returns the largest possible value, so it is replaced by 0; a missing
    // log then counts as an empty one.
    return ignored ? 0 : size;
}

} // namespace

std::string NonRegularStoreFile(const fs::path& file) {
    for (const std::string_view suffix : kSuffixes) {
        fs::path path = file;
        path += std::string(suffix);
        if (std::string problem = Problem(path); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

bool HasForeignHeader(const fs::path& file) {
    static constexpr char kHeader[] = "SQLite format 3"; // followed by a NUL in the file
    // Non-blocking and checked as regular once open, in case the file changed since it was looked at.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // 16 bytes: the 15 characters and the closing NUL, which is compared too.
    char start[sizeof kHeader] = {};
    ssize_t size = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        size = ::pread(fd, start, sizeof start, 0);
    }
    ::close(fd);
    // An empty file (0) or a failed read (-1) is not called foreign, but a 5-byte file is, being
    // too short to hold the header.
    return size > 0 &&
           (size < static_cast<ssize_t>(sizeof start) || !std::equal(start, start + sizeof start, kHeader));
}

bool IsEmptyStoreFile(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    fs::path wal = file;
    wal += "-wal";
    return !error && size == 0 && SizeOr0(wal) == 0;
}
