#pragma once
// TweenHandle: a cheap, copyable name of one running tween, with its chainable options:
//
//   Tween::FillAmount(bar, 1.0f, 2.0f).SetEase(Ease::OutQuad).SetUpdate(true).OnComplete([] { ... });
//
// A handle outlives its tween safely: once the tween has completed, been killed or lost its
// target, every option does nothing and IsActive() is false. The default handle names no tween.

#include "sdk/tween/Ease.h"

#include <cstdint>
#include <functional>

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}

    std::uint64_t id() const { return id_; }

    TweenHandle SetEase(Ease ease) const;
    /// true: the tween runs on unscaled (real) time, also while the time scale is 0; false (the
    /// default): on scaled time, held while the time scale is 0.
    TweenHandle SetUpdate(bool realTime) const;
    /// Runs once, on the frame the value reaches its end value (after it was written).
    TweenHandle OnComplete(std::function<void()> callback) const;
    /// Stops the tween where it is; with `complete` it jumps to the end value and runs its
    /// completion callback first.
    void Kill(bool complete = false) const;
    /// Running: not yet complete, not killed, and its target still exists.
    bool IsActive() const;

    bool operator==(const TweenHandle&) const = default;

private:
    std::uint64_t id_ = 0;
};
