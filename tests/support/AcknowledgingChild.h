#pragma once
// AcknowledgingChild: runs work in a forked child that acknowledges each finished step to the
// parent through a pipe, and kills it with SIGKILL at a chosen moment: after a number of
// acknowledgements and a further delay, or never (the child may kill itself, e.g. through the
// SqliteKillSwitch). The parent learns exactly which steps had returned before the kill.
// The child never returns into the caller: it ends with _exit.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kill_tests {

class AcknowledgingChild {
public:
    /// Kill the child once it has acknowledged `acknowledgements` steps and `delay` has passed.
    struct KillAfter {
        std::uint32_t acknowledgements = 0;
        std::chrono::microseconds delay{0};
    };
    struct Outcome {
        std::uint32_t acknowledged = 0; // steps 0 .. acknowledged-1 returned in the child
        bool killed = false;            // ended by SIGKILL (ours or its own)
        int exitCode = 0;               // when it was not killed
        std::string problem;            // an acknowledgement out of order, a stray signal
    };
    /// The work: it calls `acknowledge` after each finished step and returns 0 when all went well,
    /// or the exit code to end the child with.
    using Work = std::function<int(const std::function<void()>& acknowledge)>;

    static Outcome Run(const Work& work, std::optional<KillAfter> killAfter);
};

} // namespace kill_tests
