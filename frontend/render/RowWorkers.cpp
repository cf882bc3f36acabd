/*
 * Run publishes a job under the mutex, raises generation_ and wakes the helpers, then paints band
 * 0 itself and sleeps until pending_ reaches zero. The job fields are shared by all threads, so
 * only one Run may be active at a time.
 */
#include "frontend/render/RowWorkers.h"

#include <algorithm>

int RowWorkers::DefaultHelpers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0, which the clamp turns into no helpers.
    return std::clamp(cores - 1, 0, 7);
}

RowWorkers::RowWorkers(int helpers) {
    threads_.reserve(static_cast<std::size_t>(std::max(helpers, 0)));
    for (int i = 0; i < helpers; ++i) {
        threads_.emplace_back([this, i] { Work(i + 1); });
    }
}

RowWorkers::~RowWorkers() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so a worker about to wait cannot miss it.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void RowWorkers::Band(int band) const {
    const int count = bands();
    // Neighbouring bands share a boundary, so no row is lost: 10 rows in 4 bands split at 2, 5 and
    // 7.
    const int top = rows_ * band / count;
    const int bottom = rows_ * (band + 1) / count;
    if (bottom > top) {
        task_(context_, top, bottom);
    }
}

void RowWorkers::Run(int rows, Task task, void* context) {
    if (threads_.empty()) {
        task(context, 0, rows);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        task_ = task;
        context_ = context;
        rows_ = rows;
        pending_ = static_cast<int>(threads_.size());
        ++generation_;
    }
    wake_.notify_all();
    Band(0);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return pending_ == 0; });
}

void RowWorkers::Work(int band) {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) {
                return;
            }
            seen = generation_;
        }
        // Read without the lock: Run cannot replace the job until this band is counted off.
        Band(band);
        {
            std::lock_guard lock(mutex_);
            --pending_;
        }
        finished_.notify_one();
    }
}
