#pragma once
// SequenceScheduler: runs the engine's sequences and delayed operation calls. The frame loop calls
// ResumeFrame after Update and ResumeEndOfFrame after drawing; see docs/engine.md for the order.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Component;

/// Names one started sequence, for StopCoroutine. Zero names none.
struct SequenceId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(SequenceId, SequenceId) = default;
};

class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    /// Runs the sequence up to its first wait; it then belongs to `owner`.
    SequenceId Start(Component& owner, Sequence sequence);
    void Stop(SequenceId id);
    void StopAll(const Component& owner);
    bool IsRunning(SequenceId id) const;
    std::size_t RunningCount() const;

    /// A delayed call of a registered operation, in scaled time; repeatRate > 0 repeats it.
    void Invoke(Component& target, std::string_view operation, double delay, double repeatRate = 0);
    void CancelInvoke(const Component& target);
    void CancelInvoke(const Component& target, std::string_view operation);
    bool IsInvoking(const Component& target, std::string_view operation) const;

    void ResumeFrame();
    void ResumeEndOfFrame();
    /// Destroys every sequence at once (engine shutdown).
    void Clear();

    /// The phase counter that waits record, so a wait never resumes in the phase that began it.
    static std::uint64_t CurrentPhase();
    /// Called when a sequence begins an end-of-frame wait, so that the end-of-frame pass runs.
    static void NoteEndOfFrameWait();

private:
    struct PendingInvoke {
        Ref<Component> target;
        std::string operation;
        double deadline;
        double repeatRate;
        std::uint64_t frame;
        bool cancelled = false;
    };

    /// The clocks a pass compares deadlines with; they do not move while the pass runs.
    struct PassClock {
        std::uint64_t frame;
        double time;
        double unscaledTime;
        bool endOfFrame;
    };
    static PassClock Now(bool endOfFramePhase);
    static bool IsReady(const SequenceEntry& entry, const PassClock& now);
    // By index: a sequence that starts another may move the list while it runs.
    void Resume(std::size_t index);
    void Finish(std::size_t index);
    void Compact();
    void FollowMovedEntries();
    void RunInvokes();

    // Held by value, in start order; the coroutines' promises point at their entries, so every
    // move of the list (growth, compaction) points them at the new places.
    std::vector<SequenceEntry> entries_;
    std::vector<PendingInvoke> invokes_;
    std::uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
    // The passes skip the work that cannot find anything: a compaction when no sequence finished,
    // an end-of-frame pass when no end-of-frame wait began or remained since the last one.
    bool finishedSinceCompact_ = false;
    std::uint64_t endOfFrameWaitsSeen_ = 0;
    bool endOfFrameWaitsLeft_ = false;
};
