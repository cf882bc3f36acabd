#pragma once
// RowWorkers: a few long-lived threads that paint horizontal bands of one picture at once. The
// world layers (ground, tyre marks, shapes) touch each pixel independently of every other pixel
// and read only data prepared on the game thread, so splitting the rows gives the same picture
// as painting it whole, several times faster. Run hands out one band per thread (the caller takes
// the first) and returns when every band is done; it allocates nothing.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class RowWorkers {
public:
    using Task = void (*)(void* context, int top, int bottom);

    /// `helpers` threads besides the caller; 0 paints everything on the caller.
    explicit RowWorkers(int helpers = DefaultHelpers());
    RowWorkers(const RowWorkers&) = delete;
    RowWorkers& operator=(const RowWorkers&) = delete;
    ~RowWorkers();

    /// Runs `task` on the bands of rows [0, rows), one per thread, and waits for all of them.
    void Run(int rows, Task task, void* context);
    int bands() const { return static_cast<int>(threads_.size()) + 1; }

    /// One fewer than the machine's cores, at most 7.
    static int DefaultHelpers();

private:
    void Work(int band);
    void Band(int band) const;

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    Task task_ = nullptr;
    void* context_ = nullptr;
    int rows_ = 0;
    std::uint64_t generation_ = 0;
    int pending_ = 0;
    bool stopping_ = false;
};
