#pragma once
// SqliteKillSwitch: a thin layer over SQLite's default file system for kill tests. It counts every
// operation that changes a file on disk (a write, a truncation, a sync, a deletion) and, once
// armed, kills the process with SIGKILL just before the chosen one, so a test can stop a real
// store at each moment of its disk traffic in turn. Installing it makes it the default, so
// every connection opened afterwards goes through it; use it in a child process.

namespace kill_tests {

class SqliteKillSwitch {
public:
    /// Makes the counting layer SQLite's default file system (once per process).
    static void Install();
    /// Restarts the count; the process is killed just before operation `killBefore` (1 = the
    /// first from now), or never when it is 0.
    static void Arm(long killBefore);
    /// The file-changing operations since the last Arm.
    static long Count();
};

} // namespace kill_tests
