#pragma once
// DeadlineQueue: the sequences in a timed wait on one clock, soonest deadline first, so that a
// pass takes out only those that are due and never looks at the others. Entries are named by
// their index in the scheduler's list; the scheduler rebuilds the queue when the list closes up.
//
// Waits of one length begin in deadline order, so most deadlines come later than every queued
// one: those join a ring in order (O(1) in and out, inline, as every timed wait passes through);
// the rest go into a binary heap. The soonest deadline is at the front of one of the two.

#include "engine/core/Time.h"

#include <cstddef>
#include <vector>

class DeadlineQueue {
public:
    /// `deadline` is never NaN: a wait that can never be due stays out of the queue.
    void Push(double deadline, std::size_t index) {
        if (ringCount_ == 0 || deadline >= ringLast_) [[likely]] {
            if (ringCount_ == ringSize_) [[unlikely]] {
                GrowRing();
            }
            ring_[(ringHead_ + ringCount_) & (ringSize_ - 1)] = Item{deadline, index};
            ++ringCount_;
            ringLast_ = deadline;
            return;
        }
        PushHeap(deadline, index);
    }
    /// Takes out one entry whose deadline is met at `now` (Time::Reached), the soonest first;
    /// false when none is due.
    bool PopDue(double now, std::size_t& index) {
        if (heap_.empty()) [[likely]] {
            return ringCount_ > 0 && PopRingFrontIfDue(now, index);
        }
        return PopDueMixed(now, index);
    }
    void Clear();

private:
    struct Item {
        double deadline;
        std::size_t index;
    };
    const Item& RingFront() const { return ring_[ringHead_]; }
    bool PopRingFrontIfDue(double now, std::size_t& index) {
        if (!Time::Reached(now, RingFront().deadline)) {
            return false;
        }
        index = RingFront().index;
        ringHead_ = (ringHead_ + 1) & (ringSize_ - 1);
        --ringCount_;
        return true;
    }
    void GrowRing();
    void PushHeap(double deadline, std::size_t index);
    bool PopDueMixed(double now, std::size_t& index);

    std::vector<Item> ring_;   // circular, in deadline order; its size is a power of two
    std::size_t ringSize_ = 0; // ring_.size(), kept beside the head for the inline paths
    std::size_t ringHead_ = 0;
    std::size_t ringCount_ = 0;
    double ringLast_ = 0;    // the ring's latest deadline, while it holds any
    std::vector<Item> heap_; // a binary min-heap on deadline
};
