/*
 * Forks a child that runs the given work and sends a 32-bit sequence number through a pipe after
 * each finished step, while the parent counts the numbers, checks their order and may send
 * SIGKILL. The parent reads until the pipe closes, so numbers already in it when the kill lands
 * still count. Only then does it reap the child and sort its status into a kill, another signal or
 * an exit code.
 */
#include "tests/support/AcknowledgingChild.h"

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kill_tests {

namespace {

// Whole records only: a pipe write of at most PIPE_BUF bytes is never split, but a read may be.
bool ReadRecord(int fd, std::uint32_t& record) {
    auto* bytes = reinterpret_cast<char*>(&record);
    std::size_t got = 0;
    while (got < sizeof record) {
        const ssize_t n = read(fd, bytes + got, sizeof record - got);
        // Zero is the end of the pipe and a negative value an error; either way a partly read
        // record is dropped.
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

AcknowledgingChild::Outcome AcknowledgingChild::Run(const Work& work, std::optional<KillAfter> killAfter) {
    Outcome outcome;
    int channel[2];
    if (pipe(channel) != 0) {
        outcome.problem = "no pipe";
        return outcome;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        outcome.problem = "no fork";
        return outcome;
    }
    if (child == 0) {
        close(channel[0]);
        std::uint32_t next = 0;
        const int code = work([&] {
            if (write(channel[1], &next, sizeof next) != sizeof next) {
                _exit(3);
            }
            ++next;
        });
        // _exit skips the exit handlers and stdio buffers the child inherited, which belong to the
        // parent.
        _exit(code);
    }
    // While the parent held a write end, the read loop would never see the end of the pipe.
    close(channel[1]);
    bool sentKill = false;
    const auto killChild = [&] {
        if (!sentKill) {
            std::this_thread::sleep_for(killAfter->delay);
            ::kill(child, SIGKILL);
            sentKill = true;
        }
    };
    // The loop raises the count before comparing, so it never matches 0; a kill before any
    // acknowledgement must start here.
    if (killAfter && killAfter->acknowledgements == 0) {
        killChild();
    }
    for (std::uint32_t record = 0; ReadRecord(channel[0], record);) {
        if (record != outcome.acknowledged && outcome.problem.empty()) {
            outcome.problem = "acknowledgement " + std::to_string(record) + " came in place of " +
                              std::to_string(outcome.acknowledged);
        }
        ++outcome.acknowledged;
        // The child works on during the delay, so the final count can exceed the number asked for.
        if (killAfter && outcome.acknowledged == killAfter->acknowledgements) {
            killChild();
        }
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        outcome.killed = WTERMSIG(status) == SIGKILL;
        if (!outcome.killed) {
            outcome.problem = "the child ended by signal " + std::to_string(WTERMSIG(status));
        }
    } else {
        outcome.exitCode = WEXITSTATUS(status);
    }
    return outcome;
}

} // namespace kill_tests
