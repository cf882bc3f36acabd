#include "engine/platform/DetachedProcess.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Owns the spawn attributes and file actions so every exit path releases them.
struct SpawnSetup {
    posix_spawnattr_t attributes{};
    posix_spawn_file_actions_t fileActions{};

    SpawnSetup() {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&fileActions);
        // The game may block or ignore signals (SIGPIPE, SIGCHLD); the helper starts clean.
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGCHLD);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        // The helper has no business with the game's open files and sockets.
        posix_spawn_file_actions_addclosefrom_np(&fileActions, STDERR_FILENO + 1);
#endif
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&fileActions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

void Reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
}

} // namespace

bool SpawnDetached(std::span<const std::string> command, std::string_view lastArgument, std::string& error) {
    if (command.empty() || command.front().empty()) {
        error = "no program given";
        return false;
    }
    const std::string last(lastArgument);
    std::vector<char*> argv;
    argv.reserve(command.size() + 2);
    for (const std::string& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(const_cast<char*>(last.c_str()));
    argv.push_back(nullptr);

    SpawnSetup setup;
    pid_t pid = 0;
    const int rc =
        posix_spawnp(&pid, argv.front(), &setup.fileActions, &setup.attributes, argv.data(), environ);
    if (rc != 0) {
        error = std::error_code(rc, std::generic_category()).message();
        return false;
    }
    try {
        std::thread(Reap, pid).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the helper is collected when the game exits instead.
    }
    return true;
}
