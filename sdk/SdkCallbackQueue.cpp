#include "sdk/SdkCallbackQueue.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <iterator>

void SdkCallbackQueue::After(double delaySeconds, std::function<void()> action) {
    pending_.push_back(Entry{Time::unscaledTime() + delaySeconds, std::move(action)});
}

void SdkCallbackQueue::RunDue() {
    const double now = Time::unscaledTime();
    // Due callbacks leave the list before any runs, so what they schedule waits for a later frame.
    const auto firstDue = std::stable_partition(pending_.begin(), pending_.end(), [now](const Entry& entry) {
        return !Time::Reached(now, entry.deadline);
    });
    if (firstDue == pending_.end()) {
        return;
    }
    due_.clear();
    std::move(firstDue, pending_.end(), std::back_inserter(due_));
    pending_.erase(firstDue, pending_.end());
    std::stable_sort(due_.begin(), due_.end(),
                     [](const Entry& a, const Entry& b) { return a.deadline < b.deadline; });
    for (Entry& entry : due_) {
        entry.action();
    }
    due_.clear();
}
