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
        h.promise().entry->BeginWait(h, WaitKind::ScaledSeconds, Time::time() + seconds);
    }
    void await_resume() const noexcept {}
};

struct RealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().entry->BeginWait(h, WaitKind::RealSeconds, Time::unscaledTime() + seconds);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().entry->BeginWait(h, WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

/// Resumes after this frame's LateUpdate and drawing, before destroyed objects are removed.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().entry->BeginWait(h, WaitKind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

/// Resumes on the first later frame on which the condition holds (tested after Update).
struct Until {
    Predicate condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().entry->BeginWait(h, WaitKind::Until, 0, condition);
    }
    void await_resume() const noexcept {}
};

/// Resumes on the first later frame on which the condition no longer holds.
struct While {
    Predicate condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().entry->BeginWait(h, WaitKind::While, 0, condition);
    }
    void await_resume() const noexcept {}
};
