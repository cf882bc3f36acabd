#pragma once
// Sequence: the return type of gameplay coroutines ("sequences") that wait across frames.
//
//   Sequence Countdown(int from) {          // member or free function, parameters by value
//       for (int i = from; i > 0; --i) {
//           label->SetText(std::to_string(i));
//           co_await Seconds{1};             // scaled time; see Awaitables.h for the others
//       }
//   }
//   StartCoroutine(Countdown(3));
//
// A sequence runs inside its StartCoroutine call up to its first wait. It belongs to the
// component that started it and stops when that component's object is deactivated or destroyed.
// Awaiting another Sequence runs it as a child and resumes when it has finished.
// g++ 12 miscompiles coroutine lambdas with captures and capturing lambdas written inside a
// co_await expression: keep conditions in a named local (auto ready = [this] {...};).

#include "engine/core/Predicate.h"
#include "engine/core/Time.h"

#include <coroutine>
#include <cstdint>
#include <utility>

enum class WaitKind : std::uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, Until, While, EndOfFrame };

struct SequenceEntry;

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceEntry* entry = nullptr;       // the scheduler entry that runs this sequence
        std::coroutine_handle<> continuation; // the parent, when run as a child

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    /// Runs this sequence as a child of the awaiting one.
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }

    /// Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// One running top-level sequence, as the scheduler tracks it. What a pass reads of every entry
/// it meets (wait to condition) sits together at the front, and the entry fills one cache line.
struct SequenceEntry {
    // None while it runs (a step is under way exactly when an unfinished entry has no wait) and
    // once it has finished.
    WaitKind wait = WaitKind::None;
    bool stopRequested = false; // also set when it failed, so one test after a step sees either
    bool failed = false;
    bool queued = false; // in its clock's deadline queue, not yet due
    // When the wait began: the frame, for the waits the frame pass resumes; the scheduler's
    // phase, for an end-of-frame wait.
    std::uint64_t began = 0;
    double deadline = 0;
    // The awaiting Until or While holds the condition: it lives in the coroutine frame for as
    // long as the wait does, so the wait keeps only its address.
    const Predicate* condition = nullptr;
    std::coroutine_handle<> current; // the innermost suspended coroutine (root or a child)
    Sequence::Handle root;
    class Component* owner = nullptr;
    std::uint64_t id = 0;

    bool Running() const { return wait == WaitKind::None; }

    /// The scheduler's phase counter: a pass counts one up as it begins.
    static inline std::uint64_t phase = 0;

    // Called by the awaitables as they suspend; a few stores, inline, as they run on every wait.
    void BeginFrameWait(std::coroutine_handle<> at, WaitKind kind) {
        current = at;
        wait = kind;
        began = Time::frameCount();
    }
    void BeginEndOfFrameWait(std::coroutine_handle<> at) {
        current = at;
        wait = WaitKind::EndOfFrame;
        began = phase;
    }
};
