/*
 * Holds the less common paths of the queue: the heap, the choice between ring and heap, and the
 * ring's growth.
 */
#include "engine/core/DeadlineQueue.h"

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

void DeadlineQueue::PushHeap(double deadline, std::size_t index) {
    heap_.push_back(Item{deadline, index});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

bool DeadlineQueue::PopDueMixed(double now, std::size_t& index) {
    // Needs a non-empty heap. If the ring's front is no later and not yet due, nothing in the heap
    // is due either.
    if (ringCount_ > 0 && RingFront().deadline <= heap_.front().deadline) {
        return PopRingFrontIfDue(now, index);
    }
    if (!Time::Reached(now, heap_.front().deadline)) {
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
        // Unwraps the ring so its front lands at 0: with size 16 and head 5, i = 11 reads slot 16
        // & 15 = 0.
        grown[i] = ring_[(ringHead_ + i) & (ringSize_ - 1)];
    }
    ring_.swap(grown);
    ringSize_ = ring_.size();
    ringHead_ = 0;
}
