#pragma once
// SdkCallbackQueue: the delayed callbacks of a stand-in SDK, on real (unscaled) time. An SDK service
// runs the due ones from its OnFrameStart, so every callback arrives on the main thread at a frame
// boundary; one scheduled while the queue runs waits for a later frame, so a zero delay means the
// next frame and never the call that scheduled it. Due callbacks run in deadline order, ties in the
// order they were scheduled; the lists are reused, so a steady state allocates nothing.

#include <functional>
#include <vector>

class SdkCallbackQueue {
public:
    /// Runs `action` at the first frame start at or after `delaySeconds` of real time from now.
    void After(double delaySeconds, std::function<void()> action);
    /// Runs every callback that is due at the current unscaled time.
    void RunDue();
    bool empty() const { return pending_.empty(); }

private:
    struct Entry {
        double deadline = 0;
        std::function<void()> action;
    };
    std::vector<Entry> pending_;
    std::vector<Entry> due_;
};
