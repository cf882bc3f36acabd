#include "engine/core/DeadlineQueue.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace {
// std's heap functions keep the largest on top; the queue wants the soonest.
struct Later {
    template <class Item>
    bool operator()(const Item& a, const Item& b) const {
        return a.deadline > b.deadline;
    }
};
} // namespace

void DeadlineQueue::Push(double deadline, std::size_t index) {
    if (ringCount_ == 0 || deadline >= RingBack().deadline) {
        if (ringCount_ == ring_.size()) {
            GrowRing();
        }
        ring_[(ringHead_ + ringCount_) & (ring_.size() - 1)] = Item{deadline, index};
        ++ringCount_;
        return;
    }
    heap_.push_back(Item{deadline, index});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

bool DeadlineQueue::PopDue(double now, std::size_t& index) {
    const bool fromRing = ringCount_ > 0 && (heap_.empty() || RingFront().deadline <= heap_.front().deadline);
    if (fromRing) {
        if (!Time::Reached(now, RingFront().deadline)) {
            return false;
        }
        index = RingFront().index;
        ringHead_ = (ringHead_ + 1) & (ring_.size() - 1);
        --ringCount_;
        return true;
    }
    if (heap_.empty() || !Time::Reached(now, heap_.front().deadline)) {
        return false;
    }
    index = heap_.front().index;
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    heap_.pop_back();
    return true;
}

void DeadlineQueue::Clear() {
    ringHead_ = 0;
    ringCount_ = 0;
    heap_.clear();
}

void DeadlineQueue::GrowRing() {
    std::vector<Item> grown(std::max<std::size_t>(16, ring_.size() * 2));
    for (std::size_t i = 0; i < ringCount_; ++i) {
        grown[i] = ring_[(ringHead_ + i) & (ring_.size() - 1)];
    }
    ring_.swap(grown);
    ringHead_ = 0;
}
