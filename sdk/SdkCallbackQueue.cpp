#include "sdk/SdkCallbackQueue.h"

#include "engine/core/Time.h"

#include <algorithm>

void SdkCallbackQueue::After(double delaySeconds, std::function<void()> action) {
    pending_.push_back(Entry{Time::unscaledTime() + delaySeconds, std::move(action)});
}

void SdkCallbackQueue::RunDue() {
    const double now = Time::unscaledTime();
    const auto isDue = [now](const Entry& entry) { return Time::Reached(now, entry.deadline); };
    if (std::none_of(pending_.begin(), pending_.end(), isDue)) {
        return;
    }
    // Due callbacks leave the list before any runs, so what they schedule waits for a later frame.
    // Moved by hand, in order: the standard's stable algorithms take a buffer from the heap.
    due_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (isDue(pending_[i])) {
            due_.push_back(std::move(pending_[i]));
        } else {
            if (kept != i) {
                pending_[kept] = std::move(pending_[i]);
            }
            ++kept;
        }
    }
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(kept), pending_.end());
    // Deadline order, ties in scheduling order (an insertion sort: a frame's due list is short).
    for (std::size_t i = 1; i < due_.size(); ++i) {
        for (std::size_t j = i; j > 0 && due_[j].deadline < due_[j - 1].deadline; --j) {
            std::swap(due_[j], due_[j - 1]);
        }
    }
    for (Entry& entry : due_) {
        entry.action();
    }
    due_.clear();
}
