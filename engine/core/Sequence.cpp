/*
 * Passes control between a sequence and the child it awaits, and frees coroutine frames that were
 * not released. Awaiting a child makes the parent its continuation and points the shared entry at
 * the child, so the scheduler resumes the innermost coroutine. When the child ends, the entry
 * points back at the parent, which runs on at once.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Log.h"

#include <exception>

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    // After a failure the parent is not resumed: control returns to whoever called resume, with no
    // wait begun.
    if (promise.continuation && promise.entry != nullptr && !promise.entry->failed) {
        promise.entry->current = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& promise = child.promise();
    promise.entry = parent.promise().entry;
    promise.continuation = parent;
    promise.entry->current = child;
    return child;
}

void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("Sequence", std::string("a sequence stopped on an error: ") + error.what());
    } catch (...) {
        Log::Error("Sequence", "a sequence stopped on an unknown error");
    }
    if (entry != nullptr) {
        entry->failed = true;
        entry->stopRequested = true;
    }
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) {
        handle_.destroy();
    }
}
