#pragma once
// SequenceScheduler: runs the engine's sequences and delayed operation calls. The frame loop calls
// ResumeFrame after Update and ResumeEndOfFrame after drawing; see docs/engine.md for the order.

#include "engine/core/DeadlineQueue.h"
#include "engine/core/IndexSet.h"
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

private:
    struct PendingInvoke {
        Ref<Component> target;
        std::string operation;
        double deadline;
        double repeatRate;
        std::uint64_t frame;
        bool cancelled = false;
    };

    /// Where an entry sits while it runs, so that filing it again moves it only when it must.
    enum class Filed { Nowhere, Polled, EndOfFrame };

    /// The place of a sequence that has not finished, or entries_.size().
    std::size_t Find(SequenceId id) const;
    static bool ReadyInFramePass(const SequenceEntry& entry, std::uint64_t frame, double time,
                                 double unscaledTime);
    // By index: a sequence that starts another may move the list while it runs.
    template <Filed from>
    void Resume(std::size_t index);
    /// Files an entry that has just suspended by the wait it began, from the set it is in: it
    /// stays where it is when that is where its new wait belongs.
    template <Filed from>
    void Refile(std::size_t index);
    /// Files an entry that is in no set: looked at by the passes, or queued.
    void File(std::size_t index);
    void Finish(std::size_t index);
    /// Moves the due timed waits of one clock's queue to the looked-at entries.
    void TakeDue(DeadlineQueue& queue, double now);
    void Compact();
    void FollowMovedEntries();
    void RunInvokes();

    // Held by value, in start order; the coroutines' promises point at their entries, so every
    // move of the list (growth, compaction) points them at the new places.
    std::vector<SequenceEntry> entries_;
    // A pass looks only at the entries it may resume, in start order: the frame pass at those in
    // a next-frame, until or while wait and at timed waits once their deadline has come; the
    // end-of-frame pass at end-of-frame waits. A timed wait sits in its clock's queue until then.
    IndexSet polled_;
    IndexSet endOfFrame_;
    DeadlineQueue scaledWaits_;
    DeadlineQueue realWaits_;
    std::vector<PendingInvoke> invokes_;
    std::uint64_t nextId_ = 1;
    int resumeDepth_ = 0;               // passes and starts under way: the list closes up only outside them
    bool finishedSinceCompact_ = false; // a compaction can find nothing otherwise
};
