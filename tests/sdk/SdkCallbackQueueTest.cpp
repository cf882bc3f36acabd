/*
 * Pins down when and in what order SdkCallbackQueue runs its callbacks, with an engine service
 * draining the queue at the start of a frame. A test schedules callbacks with After, steps the
 * engine with Frames and compares the strings they left in ran.
 */
#include "sdk/SdkCallbackQueue.h"

#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace {

// A queue ticked by a service of its own, as the stand-in SDKs tick theirs.
class QueueService final : public EngineService {
public:
    explicit QueueService(Engine&) {}
    void OnFrameStart(double) override { queue.RunDue(); }
    SdkCallbackQueue queue;
};

class SdkCallbackQueueTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        queue_ = &engine().AddService<QueueService>().queue;
    }
    SdkCallbackQueue* queue_ = nullptr;
    std::vector<std::string> ran;
};

TEST_F(SdkCallbackQueueTest, DueCallbacksRunInDeadlineOrderTiesInTheOrderTheyCame) {
    queue_->After(0.5, [this] { ran.push_back("b"); });
    // At 60 frames a second 0.49 s is 29.4 frames, which rounds up to frame 30; its earlier
    // deadline still puts it first.
    queue_->After(0.49, [this] { ran.push_back("a"); }); // due on the same frame as the others
    queue_->After(0.5, [this] { ran.push_back("c"); });
    Frames(29);
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SdkCallbackQueueTest, AZeroDelayRunsOnTheNextFrameAndOneScheduledWhileRunningWaitsForTheNext) {
    queue_->After(0, [this] {
        ran.push_back("first on frame " + std::to_string(Time::frameCount()));
        // Were this run in the same pass, a callback that keeps scheduling itself would never let
        // RunDue return.
        queue_->After(0, [this] { ran.push_back("second on frame " + std::to_string(Time::frameCount())); });
    });
    EXPECT_TRUE(ran.empty());
    Frames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first on frame 1", "second on frame 2"}));
    EXPECT_TRUE(queue_->empty());
}

} // namespace
