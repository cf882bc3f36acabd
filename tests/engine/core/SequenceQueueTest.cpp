// Timed waits sit in a deadline queue until they are due and then rejoin the sequences the frame
// pass looks at; whatever falls due on one frame must still resume in start order, and a sequence
// stopped while queued must never come back.

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Kind { Scaled, Real, UntilFrame, WhileBeforeFrame };

struct Wait {
    Kind kind;
    double amount; // seconds, or frames after the start
};

// The sequences append here as they resume, so the order of the entries is the resume order the
// tests compare. It is a global shared by the tests below and has to be emptied before each one.
std::vector<std::string> g_log;
std::uint64_t g_origin = 0;

// Frames are counted from g_origin, so an expected entry such as "a@30" holds however many frames
// the engine had counted before the test began.
std::string Stamp(const std::string& name) {
    return name + "@" + std::to_string(Time::frameCount() - g_origin);
}

class Waiter : public Component {
public:
    // `name` is taken by value because the body goes on after the caller's temporary string is
    // gone; the coroutine frame then owns its own copy.
    Sequence Await(std::string name, Wait wait) {
        // Read by the two frame kinds only. The cast drops fractions, so a timed wait of 0.5 just
        // gives g_origin here and goes unused.
        const auto at = g_origin + static_cast<std::uint64_t>(wait.amount);
        auto reached = [at] { return Time::frameCount() >= at; };
        auto before = [at] { return Time::frameCount() < at; };
        switch (wait.kind) {
        case Kind::Scaled:
            co_await Seconds{wait.amount};
            break;
        case Kind::Real:
            co_await RealSeconds{wait.amount};
            break;
        case Kind::UntilFrame:
            co_await Until{reached};
            break;
        case Kind::WhileBeforeFrame:
            co_await While{before};
            break;
        }
        g_log.push_back(Stamp(name));
    }
    // Stops `other` when it resumes: it is due on the same frame and started later.
    Sequence StopOnResume(double seconds, SequenceId* other) {
        co_await Seconds{seconds};
        g_log.push_back(Stamp("stopper"));
        // The id is read through the pointer only now, on resuming, because the caller gets it
        // after this sequence has already been started.
        StopCoroutine(*other);
    }
};

class SequenceQueueTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
        waiter_ = &GameObject::Create("Waiter").AddComponent<Waiter>();
        // One frame goes by before the origin is taken, so the component is already running and
        // frame 1 in the log is the first frame after a wait began.
        Frames(1);
        g_origin = Time::frameCount();
    }
    void TearDown() override {
        // The time scale is static state that the order tests change; left at 0 or 30 it would
        // carry over into the next test.
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    Waiter* waiter_ = nullptr;
};

struct OrderCase {
    const char* name;
    std::vector<Wait> waits; // started in this order, named a, b, c, ...
    int pausedFrames;        // frames at time scale 0 right after the start
    float scaleAfter;        // the time scale after them
    int frames;
    std::vector<std::string> expected;
};

void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

class SequenceQueueOrderTest : public SequenceQueueTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SequenceQueueOrderTest, WaitsDueOnOneFrameResumeInStartOrder) {
    const OrderCase& c = GetParam();
    for (std::size_t i = 0; i < c.waits.size(); ++i) {
        // All the waits begin between two frames, so they share one starting time and differ only
        // in start order. Index 0 is named "a", index 1 "b" and so on.
        waiter_->StartCoroutine(waiter_->Await(std::string(1, static_cast<char>('a' + i)), c.waits[i]));
    }
    Time::SetTimeScale(0);
    Frames(c.pausedFrames);
    Time::SetTimeScale(c.scaleAfter);
    Frames(c.frames);
    EXPECT_EQ(g_log, c.expected);
}

// A frame lasts 1/60 s, so 0.5 s is due on frame 30, together with a condition on frame 30. In
// SoonerDeadlineStartedLater ten frames pass at scale 0, then each frame adds 30/60 = 0.5 s: frame
// 11 passes the deadlines 0.1, 0.2 and 0.3 at once, and start order must win over deadline order.
// In the held case the real 0.1 s ends on frame 6, while the scaled 0.05 s and 0.1 s count only
// from frame 60 and end on 63 and 66.
INSTANTIATE_TEST_SUITE_P(
    Queue, SequenceQueueOrderTest,
    ::testing::Values(
        OrderCase{
            "ConditionsAroundTimedWaits",
            {{Kind::UntilFrame, 30}, {Kind::Scaled, 0.5}, {Kind::WhileBeforeFrame, 30}, {Kind::Real, 0.5}},
            0,
            1.0f,
            40,
            {"a@30", "b@30", "c@30", "d@30"}},
        OrderCase{"TimedWaitsAroundAConditionAndLongerWaits",
                  {{Kind::Scaled, 0.5}, {Kind::Scaled, 1.0}, {Kind::UntilFrame, 30}, {Kind::Real, 0.5}},
                  0,
                  1.0f,
                  70,
                  {"a@30", "c@30", "d@30", "b@60"}},
        OrderCase{"SoonerDeadlineStartedLater",
                  {{Kind::Scaled, 0.3}, {Kind::Scaled, 0.1}, {Kind::Scaled, 0.2}},
                  10,
                  30.0f,
                  5,
                  {"a@11", "b@11", "c@11"}},
        OrderCase{"ScaledWaitsHeldAtTimeScaleZeroWhileRealOnesRun",
                  {{Kind::Scaled, 0.1}, {Kind::Real, 0.1}, {Kind::Scaled, 0.05}},
                  60,
                  1.0f,
                  10,
                  {"b@6", "c@63", "a@66"}},
        OrderCase{"ZeroWaitsResumeOnTheNextFrame",
                  {{Kind::Scaled, 0}, {Kind::UntilFrame, 0}, {Kind::Real, 0}},
                  0,
                  1.0f,
                  2,
                  {"a@1", "b@1", "c@1"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct StopCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; each one uses
    // only the arguments its way of stopping needs.
    void (*stop)(GameObject&, Waiter&, SequenceId);
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class SequenceQueueStopTest : public SequenceQueueTest, public ::testing::WithParamInterface<StopCase> {};

// The stopped sequence leaves the list, so the ones after it move down while they are queued.
TEST_P(SequenceQueueStopTest, AStopWhileQueuedIsFinalAndTheOthersKeepTheirDeadlines) {
    // The doomed sequence lives on an object of its own, so switching off or destroying that
    // object leaves the sequences of waiter_ alone.
    Waiter& doomed = GameObject::Create("Doomed").AddComponent<Waiter>();
    Frames(1);
    // Taken again because the frame just run for the new object would otherwise shift every logged
    // number by one.
    g_origin = Time::frameCount();
    const SequenceId id = doomed.StartCoroutine(doomed.Await("doomed", {Kind::Scaled, 0.2}));
    waiter_->StartCoroutine(waiter_->Await("a", {Kind::Scaled, 0.4}));
    waiter_->StartCoroutine(waiter_->Await("b", {Kind::Real, 0.1}));
    waiter_->StartCoroutine(waiter_->Await("c", {Kind::Scaled, 0.1}));
    // Three frames are 0.05 s, less than the shortest wait of 0.1 s, so all four sequences are
    // still queued when the stop comes.
    Frames(3);
    GetParam().stop(doomed.gameObject(), doomed, id);
    // This makes 36 frames in all, past frame 12, where the doomed wait of 0.2 s would have ended,
    // and past frame 24, where "a" ends.
    Frames(33);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b@6", "c@6", "a@24"}));
    EXPECT_EQ(engine().sequences().RunningCount(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Queue, SequenceQueueStopTest,
    ::testing::Values(
        StopCase{"StopCoroutine", [](GameObject&, Waiter& w, SequenceId id) { w.StopCoroutine(id); }},
        StopCase{"StopAllCoroutines", [](GameObject&, Waiter& w, SequenceId) { w.StopAllCoroutines(); }},
        StopCase{"SwitchingTheObjectOffAndOn",
                 [](GameObject& o, Waiter&, SequenceId) {
                     // Switching the object back on must not revive the sequence that switching it
                     // off ended.
                     o.SetActive(false);
                     o.SetActive(true);
                 }},
        StopCase{"SwitchingTheObjectOff", [](GameObject& o, Waiter&, SequenceId) { o.SetActive(false); }},
        StopCase{"DestroyingTheObject", [](GameObject& o, Waiter&, SequenceId) { Object::Destroy(o); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceQueueTest, ASequenceStoppedOnTheFrameItIsDueByAnEarlierOneDoesNotResume) {
    SequenceId later;
    // `later` is still unset here; only its address is passed, and the assignment on the next line
    // comes long before the stopper reads it on frame 30.
    waiter_->StartCoroutine(waiter_->StopOnResume(0.5, &later));
    later = waiter_->StartCoroutine(waiter_->Await("later", {Kind::Scaled, 0.5}));
    Frames(40);
    // Both waits fall due on frame 30. The stopper was started first, so it resumes first, and the
    // other must be dropped although its deadline has been reached.
    EXPECT_EQ(g_log, (std::vector<std::string>{"stopper@30"}));
}

} // namespace
