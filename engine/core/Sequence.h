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
/// (root to waitPhase) sits together, so that one cache line answers "is it ready?".
struct SequenceEntry {
    std::uint64_t id = 0;
    class Component* owner = nullptr;
    Sequence::Handle root;
    std::coroutine_handle<> current; // the innermost suspended coroutine (root or a child)
    WaitKind wait = WaitKind::None;
    bool running = false;
    bool stopRequested = false;
    bool failed = false;
    bool queued = false; // in its clock's deadline queue, not yet due
    double deadline = 0;
    std::uint64_t waitFrame = 0; // frame on which the wait began
    std::uint64_t waitPhase = 0; // scheduler phase in which the wait began
    Predicate condition;

    /// Called by the awaitables when they suspend.
    void BeginWait(std::coroutine_handle<> at, WaitKind kind, double waitDeadline = 0,
                   Predicate waitCondition = {});
};
