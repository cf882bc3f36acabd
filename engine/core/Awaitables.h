#pragma once
// The waits a Sequence can co_await. Scaled waits stretch with the time scale and never finish
// while it is 0; real waits run on unscaled time. Every wait resumes on the first frame at or
// after its deadline and never inside the call that began it.

#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        SequenceEntry& entry = *h.promise().entry;
        entry.BeginFrameWait(h, WaitKind::ScaledSeconds);
        entry.deadline = Time::time() + seconds;
    }
    void await_resume() const noexcept {}
};

struct RealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        SequenceEntry& entry = *h.promise().entry;
        entry.BeginFrameWait(h, WaitKind::RealSeconds);
        entry.deadline = Time::unscaledTime() + seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().entry->BeginFrameWait(h, WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

/// Resumes after this frame's LateUpdate and drawing, before destroyed objects are removed.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().entry->BeginEndOfFrameWait(h); }
    void await_resume() const noexcept {}
};

/// Resumes on the first later frame on which the condition holds (tested after Update).
struct Until {
    Predicate condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        SequenceEntry& entry = *h.promise().entry;
        entry.BeginFrameWait(h, WaitKind::Until);
        entry.condition = &condition; // this awaiter stays in the coroutine frame while it waits
    }
    void await_resume() const noexcept {}
};

/// Resumes on the first later frame on which the condition no longer holds.
struct While {
    Predicate condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        SequenceEntry& entry = *h.promise().entry;
        entry.BeginFrameWait(h, WaitKind::While);
        entry.condition = &condition;
    }
    void await_resume() const noexcept {}
};
