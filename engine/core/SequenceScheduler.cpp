#include "engine/core/SequenceScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/OperationDispatcher.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

std::uint64_t SequenceScheduler::CurrentPhase() {
    return SequenceEntry::phase;
}

SequenceScheduler::~SequenceScheduler() {
    Clear();
}

SequenceId SequenceScheduler::Start(Component& owner, Sequence sequence) {
    Sequence::Handle root = sequence.Release();
    if (!root) {
        return {};
    }
    const std::size_t index = entries_.size();
    const bool grows = entries_.size() == entries_.capacity();
    SequenceEntry& entry = entries_.emplace_back();
    if (grows) {
        FollowMovedEntries();
    }
    polled_.Resize(entries_.size());
    endOfFrame_.Resize(entries_.size());
    entry.id = nextId_++;
    entry.owner = &owner;
    if (owner.sequenceCount_++ == 0) {
        owner.firstSequence_ = static_cast<std::uint32_t>(index);
    }
    entry.root = root;
    entry.current = root;
    root.promise().entry = &entry;
    const SequenceId id{entry.id};
    ++resumeDepth_;
    Resume<Filed::Nowhere>(index);
    --resumeDepth_;
    return id;
}

// Walks each running sequence from its innermost coroutine up to its root, since a child that is
// being awaited holds the entry too.
void SequenceScheduler::FollowMovedEntries() {
    for (SequenceEntry& entry : entries_) {
        if (!entry.root) {
            continue;
        }
        for (std::coroutine_handle<> at = entry.current; at;) {
            Sequence::promise_type& promise = Sequence::Handle::from_address(at.address()).promise();
            promise.entry = &entry;
            at = promise.continuation;
        }
        entry.root.promise().entry = &entry;
    }
}

// Ids grow with the place in the list, which keeps start order: the entry is found by halving.
std::size_t SequenceScheduler::Find(SequenceId id) const {
    const auto at =
        std::lower_bound(entries_.begin(), entries_.end(), id.value,
                         [](const SequenceEntry& entry, std::uint64_t value) { return entry.id < value; });
    return at != entries_.end() && at->id == id.value && at->root
               ? static_cast<std::size_t>(at - entries_.begin())
               : entries_.size();
}

void SequenceScheduler::Stop(SequenceId id) {
    const std::size_t index = Find(id);
    if (index < entries_.size()) {
        SequenceEntry& entry = entries_[index];
        entry.stopRequested = true;
        if (!entry.Running()) {
            Finish(index);
        }
    }
}

// Looks from the owner's first sequence on and stops once it has met every one the owner has (a
// running one stays counted until it finishes after its step; one started meanwhile by a
// finishing sequence's destructors is met too, further on).
void SequenceScheduler::StopAll(const Component& owner) {
    std::uint32_t stillRunning = 0;
    for (std::size_t i = owner.firstSequence_; i < entries_.size() && owner.sequenceCount_ > stillRunning;
         ++i) {
        SequenceEntry& entry = entries_[i];
        if (entry.owner != &owner) {
            continue;
        }
        entry.stopRequested = true;
        if (entry.Running()) {
            ++stillRunning; // it finishes after its step
        } else {
            Finish(i);
        }
    }
}

bool SequenceScheduler::IsRunning(SequenceId id) const {
    const std::size_t index = Find(id);
    return index < entries_.size() && !entries_[index].stopRequested;
}

std::size_t SequenceScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const SequenceEntry& entry) { return entry.root && !entry.stopRequested; }));
}

// Inline, with Resume and Refile: they run for every sequence a pass meets. An entry in the
// looked-at set is never finished (Finish takes it out) and reads as no wait while it runs.
[[gnu::always_inline]] inline bool SequenceScheduler::ReadyInFramePass(const SequenceEntry& entry,
                                                                       std::uint64_t frame, double time,
                                                                       double unscaledTime) {
    if (entry.began >= frame) {
        return false; // it began this frame
    }
    // Tested in turn, commonest first, rather than through a jump table.
    const WaitKind wait = entry.wait;
    if (wait == WaitKind::NextFrame) {
        return true;
    }
    if (wait == WaitKind::ScaledSeconds) {
        return Time::Reached(time, entry.deadline);
    }
    if (wait == WaitKind::Until) {
        return (*entry.condition)();
    }
    if (wait == WaitKind::While) {
        return !(*entry.condition)();
    }
    return wait == WaitKind::RealSeconds && Time::Reached(unscaledTime, entry.deadline);
}

[[gnu::always_inline]] inline void SequenceScheduler::File(std::size_t index) {
    SequenceEntry& entry = entries_[index];
    const bool timed = entry.wait == WaitKind::ScaledSeconds || entry.wait == WaitKind::RealSeconds;
    // A NaN deadline is never met: that wait stays out of the queue and is looked at, in vain.
    entry.queued = timed && !std::isnan(entry.deadline);
    if (entry.queued) {
        (entry.wait == WaitKind::ScaledSeconds ? scaledWaits_ : realWaits_).Push(entry.deadline, index);
    } else if (entry.wait == WaitKind::EndOfFrame) {
        endOfFrame_.Insert(index);
    } else {
        polled_.Insert(index);
    }
}

template <SequenceScheduler::Filed from>
[[gnu::always_inline]] inline void SequenceScheduler::Resume(std::size_t index) {
    std::coroutine_handle<> at;
    {
        SequenceEntry& entry = entries_[index];
        entry.wait = WaitKind::None;
        at = entry.current;
    }
    at.resume();
    SequenceEntry& entry = entries_[index];
    // No wait begun: the sequence returned or failed; or it was stopped while it ran.
    if (entry.wait == WaitKind::None || entry.stopRequested) [[unlikely]] {
        Finish(index);
    } else {
        Refile<from>(index);
    }
}

template <SequenceScheduler::Filed from>
[[gnu::always_inline]] inline void SequenceScheduler::Refile(std::size_t index) {
    const WaitKind wait = entries_[index].wait;
    if constexpr (from == Filed::Polled) {
        if (wait == WaitKind::NextFrame || wait == WaitKind::Until || wait == WaitKind::While) [[likely]] {
            return; // looked at again on the next pass, where it is
        }
        polled_.Erase(index);
    } else if constexpr (from == Filed::EndOfFrame) {
        if (wait == WaitKind::EndOfFrame) {
            return;
        }
        endOfFrame_.Erase(index);
    }
    File(index);
}

void SequenceScheduler::Finish(std::size_t index) {
    Sequence::Handle root = entries_[index].root;
    if (root) {
        entries_[index].root = {};
        entries_[index].current = {};
        root.destroy(); // its locals' destructors may start sequences and move the list
    }
    if (Component* owner = entries_[index].owner) {
        --owner->sequenceCount_;
        entries_[index].owner = nullptr;
    }
    entries_[index].wait = WaitKind::None;
    entries_[index].queued = false; // its queue item is dropped when it comes up or at compaction
    polled_.Erase(index);
    endOfFrame_.Erase(index);
    finishedSinceCompact_ = true;
}

void SequenceScheduler::Compact() {
    if (resumeDepth_ == 0 && finishedSinceCompact_) {
        std::erase_if(entries_, [](const SequenceEntry& entry) { return !entry.root; });
        FollowMovedEntries();
        for (std::size_t i = entries_.size(); i-- > 0;) {
            entries_[i].owner->firstSequence_ = static_cast<std::uint32_t>(i);
        }
        finishedSinceCompact_ = false;
        // The indices moved: every entry is filed again at its new place (a timed wait that was
        // already due is queued again and comes straight back out on the next pass).
        polled_.Resize(entries_.size());
        endOfFrame_.Resize(entries_.size());
        polled_.Clear();
        endOfFrame_.Clear();
        scaledWaits_.Clear();
        realWaits_.Clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            File(i);
        }
    }
}

[[gnu::always_inline]] inline void SequenceScheduler::TakeDue(DeadlineQueue& queue, double now) {
    std::size_t index = 0;
    while (queue.PopDue(now, index)) {
        SequenceEntry& entry = entries_[index];
        if (entry.queued) { // else it stopped while queued
            entry.queued = false;
            polled_.Insert(index);
        }
    }
}

// The due timed waits join the looked-at entries first; the pass then meets every candidate in
// start order, as if it had looked at every entry, since the ones it skips could not be ready.
void SequenceScheduler::ResumeFrame() {
    ++SequenceEntry::phase;
    ++resumeDepth_;
    const std::uint64_t frame = Time::frameCount();
    const double time = Time::time();
    const double unscaledTime = Time::unscaledTime();
    TakeDue(scaledWaits_, time);
    TakeDue(realWaits_, unscaledTime);
    polled_.ForEachBelow(entries_.size(), [&](std::size_t index) {
        if (ReadyInFramePass(entries_[index], frame, time, unscaledTime)) {
            Resume<Filed::Polled>(index);
        }
    });
    --resumeDepth_;
    if (!invokes_.empty()) {
        RunInvokes();
    }
    Compact();
}

void SequenceScheduler::ResumeEndOfFrame() {
    const std::uint64_t phase = ++SequenceEntry::phase;
    ++resumeDepth_;
    endOfFrame_.ForEachBelow(entries_.size(), [&](std::size_t index) {
        const SequenceEntry& entry = entries_[index];
        if (entry.wait == WaitKind::EndOfFrame && entry.began != phase) {
            Resume<Filed::EndOfFrame>(index);
        }
    });
    --resumeDepth_;
    Compact();
}

void SequenceScheduler::Clear() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Finish(i);
    }
    entries_.clear();
    polled_.Resize(0);
    endOfFrame_.Resize(0);
    scaledWaits_.Clear();
    realWaits_.Clear();
    invokes_.clear();
}

void SequenceScheduler::Invoke(Component& target, std::string_view operation, double delay,
                               double repeatRate) {
    invokes_.push_back(PendingInvoke{Ref<Component>(target), std::string(operation), Time::time() + delay,
                                     repeatRate, Time::frameCount()});
}

void SequenceScheduler::CancelInvoke(const Component& target) {
    for (auto& pending : invokes_) {
        if (pending.target.Get() == &target) {
            pending.cancelled = true;
        }
    }
}

void SequenceScheduler::CancelInvoke(const Component& target, std::string_view operation) {
    for (auto& pending : invokes_) {
        if (pending.target.Get() == &target && pending.operation == operation) {
            pending.cancelled = true;
        }
    }
}

bool SequenceScheduler::IsInvoking(const Component& target, std::string_view operation) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& pending) {
        return !pending.cancelled && pending.target.Get() == &target && pending.operation == operation;
    });
}

void SequenceScheduler::RunInvokes() {
    for (std::size_t i = 0, n = invokes_.size(); i < n; ++i) {
        PendingInvoke& pending = invokes_[i];
        Component* target = pending.target.Get();
        if (pending.cancelled || target == nullptr) {
            pending.cancelled = true;
            continue;
        }
        if (pending.frame >= Time::frameCount() || !Time::Reached(Time::time(), pending.deadline)) {
            continue;
        }
        if (pending.repeatRate > 0) {
            pending.deadline += pending.repeatRate;
        } else {
            pending.cancelled = true;
        }
        const std::string operation = pending.operation; // the call may add invokes and move the list
        OperationDispatcher::Call(*target, operation);
    }
    std::erase_if(invokes_, [](const PendingInvoke& pending) { return pending.cancelled; });
}
