/*
 * Checks when a sequence resumes, what ends it, and how operations invoked by name reach a
 * component after a delay. A test hands one of Runner's coroutines to StartCoroutine, which runs
 * the body at once up to its first wait; Frames(n) then moves the engine on, and the resumed body
 * leaves frame numbers, step names or a hit count in the Runner for the test to compare.
 * LateUpdate writes to the same step list, which gives a fixed point for order within a frame. The
 * expected numbers rest on 60 frames a second, so 0.5 s is 30 frames.
 */
#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationDispatcher.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

class Runner : public Component {
public:
    std::vector<std::uint64_t> resumedOnFrames;
    std::vector<std::string> steps;
    bool flag = false;
    // Counted by both Ticker and Ping, so a test should use only one of them or allow for the sum.
    int hits = 0;

    Sequence WaitScaled(double seconds) {
        co_await Seconds{seconds};
        resumedOnFrames.push_back(Time::frameCount());
    }
    Sequence WaitReal(double seconds) {
        co_await RealSeconds{seconds};
        resumedOnFrames.push_back(Time::frameCount());
    }
    Sequence WaitNextFrame() {
        co_await NextFrame{};
        resumedOnFrames.push_back(Time::frameCount());
    }
    Sequence WaitForFlag() {
        // The lambda captures `this` and reads `flag` each time it is called, so a test can change
        // the flag while the sequence waits.
        auto flagSet = [this] { return flag; };
        co_await Until{flagSet};
        resumedOnFrames.push_back(Time::frameCount());
    }
    Sequence WaitWhileFlag() {
        auto flagSet = [this] { return flag; };
        co_await While{flagSet};
        resumedOnFrames.push_back(Time::frameCount());
    }
    // Counts before it waits, so starting it adds one hit at once and each later frame adds one
    // more. It never ends by itself, so only an outside stop can bring the running count to 0.
    Sequence Ticker() {
        for (;;) {
            ++hits;
            co_await NextFrame{};
        }
    }
    Sequence Child(std::string name) {
        steps.push_back(name + " begins");
        co_await NextFrame{};
        steps.push_back(name + " ends");
    }
    // Awaiting another Sequence runs it as a child: it begins at once, up to its own first wait,
    // and the parent goes on when the child has finished.
    Sequence Parent() {
        steps.push_back("parent begins");
        co_await Child("child");
        steps.push_back("parent resumes");
    }
    Sequence EndOfFrameThenLateUpdateOrder() {
        co_await EndOfFrame{};
        steps.push_back("end of frame");
    }
    // Waits a frame first, so the exception is raised while the engine resumes the sequence and
    // not inside the StartCoroutine call.
    Sequence Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    void Ping() { ++hits; }

protected:
    // Runs on every frame, including the one in SetUp, so tests that compare `steps` clear it
    // first.
    void LateUpdate() override { steps.push_back("late update"); }
};

class SequenceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object_ = &GameObject::Create("Runner");
        runner_ = &object_->AddComponent<Runner>();
        Frames(1); // past Start, so frame numbers below are relative to a running object
    }
    GameObject* object_ = nullptr;
    Runner* runner_ = nullptr;
};

// One wait and the frame it should end on: `seconds` is measured in real time when `real` is set
// and in scaled time otherwise.
struct WaitCase {
    const char* name;
    double seconds;
    float timeScale;
    bool real;
    int expectedFramesLater; // -1: never within the run
};

void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.name;
}

class SequenceWaitTest : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SequenceWaitTest, ResumesOnTheFirstFrameAtOrAfterItsDeadline) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    const std::uint64_t startFrame = Time::frameCount();
    runner_->StartCoroutine(c.real ? runner_->WaitReal(c.seconds) : runner_->WaitScaled(c.seconds));
    EXPECT_TRUE(runner_->resumedOnFrames.empty()) << "a wait never resumes inside the call that began it";
    // Ten seconds of frames, well beyond the longest expected wait of 240, so a case marked -1
    // really had time to resume wrongly.
    Frames(600);
    if (c.expectedFramesLater < 0) {
        EXPECT_TRUE(runner_->resumedOnFrames.empty());
    } else {
        // An assertion that ends the test, because the next check reads element 0. The size of 1
        // also shows that the wait resumed just once.
        ASSERT_EQ(runner_->resumedOnFrames.size(), 1u);
        EXPECT_EQ(runner_->resumedOnFrames[0] - startFrame,
                  static_cast<std::uint64_t>(c.expectedFramesLater));
    }
}

// At quarter speed one scaled second takes four real ones, 4 × 60 = 240 frames. At scale 0 the
// scaled wait never ends, while the real one still takes 30 frames. A wait of zero seconds still
// costs one frame.
INSTANTIATE_TEST_SUITE_P(Waits, SequenceWaitTest,
                         ::testing::Values(WaitCase{"HalfSecondScaled", 0.5, 1.0f, false, 30},
                                           WaitCase{"ZeroScaled", 0.0, 1.0f, false, 1},
                                           WaitCase{"OneSecondAtQuarterSpeed", 1.0, 0.25f, false, 240},
                                           WaitCase{"ScaledHeldAtTimeScaleZero", 0.5, 0.0f, false, -1},
                                           WaitCase{"RealAtTimeScaleZero", 0.5, 0.0f, true, 30},
                                           WaitCase{"ZeroReal", 0.0, 1.0f, true, 1},
                                           WaitCase{"ThreeSecondsReal", 3.0, 1.0f, true, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, NextFrameResumesOnTheFollowingFrame) {
    const std::uint64_t start = Time::frameCount();
    runner_->StartCoroutine(runner_->WaitNextFrame());
    Frames(1);
    ASSERT_EQ(runner_->resumedOnFrames.size(), 1u);
    EXPECT_EQ(runner_->resumedOnFrames[0], start + 1);
}

TEST_F(SequenceTest, UntilAndWhileTestTheirConditionFromTheNextFrameOn) {
    // With the flag already set, Until could pass at once and While must hold; neither may resume
    // before the next frame tests the condition.
    runner_->flag = true;
    runner_->StartCoroutine(runner_->WaitForFlag());
    runner_->StartCoroutine(runner_->WaitWhileFlag());
    Frames(1);
    ASSERT_EQ(runner_->resumedOnFrames.size(), 1u) << "Until resumed, While still waits";
    runner_->flag = false;
    Frames(1);
    EXPECT_EQ(runner_->resumedOnFrames.size(), 2u);
}

TEST_F(SequenceTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    runner_->steps.clear();
    runner_->StartCoroutine(runner_->EndOfFrameThenLateUpdateOrder());
    Frames(1);
    // The sequence was started before the frame began, yet its step comes second: EndOfFrame waits
    // until the LateUpdate pass is over.
    EXPECT_EQ(runner_->steps, (std::vector<std::string>{"late update", "end of frame"}));
}

TEST_F(SequenceTest, AnAwaitedSequenceRunsAsAChildAndResumesItsParent) {
    runner_->steps.clear();
    runner_->StartCoroutine(runner_->Parent());
    EXPECT_EQ(runner_->steps, (std::vector<std::string>{"parent begins", "child begins"}));
    Frames(1);
    // The child's end and the parent's next step fall on the same frame, with no extra frame for
    // the return, and both come before LateUpdate.
    EXPECT_EQ(runner_->steps, (std::vector<std::string>{"parent begins", "child begins", "child ends",
                                                        "parent resumes", "late update"}));
}

struct StopCase {
    const char* name;
    void (*act)(GameObject&, Runner&);
    // True where the sequence should go on ticking: disabling the component leaves it running,
    // since it is tied to the object being active and to the component existing.
    bool keepsRunning;
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class SequenceStopTest : public SequenceTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SequenceStopTest, StopsWithItsObjectButNotWithItsComponent) {
    runner_->StartCoroutine(runner_->Ticker());
    Frames(2);
    const int before = runner_->hits;
    // Two of the cases destroy the component, so the count is read through a Ref that can be
    // tested first, not through the raw runner_.
    Ref<Runner> runner(runner_);
    GetParam().act(*object_, *runner_);
    Frames(3);
    if (GetParam().keepsRunning) {
        // One hit for each of the three frames run after the act.
        EXPECT_EQ(runner->hits, before + 3);
    } else {
        EXPECT_EQ(engine().sequences().RunningCount(), 0u);
        if (runner) {
            EXPECT_EQ(runner->hits, before);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stops, SequenceStopTest,
    ::testing::Values(
        StopCase{"DisablingTheComponent", [](GameObject&, Runner& r) { r.SetEnabled(false); }, true},
        StopCase{"DeactivatingTheObject", [](GameObject& o, Runner&) { o.SetActive(false); }, false},
        StopCase{"DestroyingTheObject", [](GameObject& o, Runner&) { Object::Destroy(o); }, false},
        StopCase{"DestroyingTheComponent", [](GameObject&, Runner& r) { Object::Destroy(r); }, false},
        StopCase{"StopAllCoroutines", [](GameObject&, Runner& r) { r.StopAllCoroutines(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, StartingOnAnInactiveObjectDoesNothingAndWarns) {
    object_->SetActive(false);
    EXPECT_FALSE(runner_->StartCoroutine(runner_->Ticker()));
    // Ticker counts before its first wait, so 0 hits shows that the body was not even entered.
    EXPECT_EQ(runner_->hits, 0);
    EXPECT_TRUE(Logged("the object is inactive"));
}

TEST_F(SequenceTest, StopCoroutineStopsOnlyTheNamedSequence) {
    SequenceId first = runner_->StartCoroutine(runner_->Ticker());
    runner_->StartCoroutine(runner_->Ticker());
    runner_->StopCoroutine(first);
    const int before = runner_->hits;
    Frames(1);
    // Two tickers were running; a single new hit in one frame means that one stopped and the other
    // did not.
    EXPECT_EQ(runner_->hits, before + 1);
}

TEST_F(SequenceTest, AnErrorInsideASequenceIsLoggedAndStopsIt) {
    runner_->StartCoroutine(runner_->Throws());
    Frames(2);
    EXPECT_EQ(engine().sequences().RunningCount(), 0u);
    EXPECT_TRUE(Logged("boom"));
}

// Stands in for the dispatcher that turns an operation name into a call. It returns false for a
// target that is not a Runner or a name other than "Ping", and true once it has made the call.
bool PingDispatcher(Object& target, std::string_view operation, const EventArgument&) {
    auto* runner = dynamic_cast<Runner*>(&target);
    if (runner == nullptr || operation != "Ping") {
        return false;
    }
    runner->Ping();
    return true;
}

TEST_F(SequenceTest, InvokeCallsTheNamedOperationAfterItsScaledDelayUnlessCancelled) {
    // Install hands back the function it replaces, which is put back at the end so that later
    // tests don't dispatch through this one.
    const OperationDispatcher::Function previous = OperationDispatcher::Install(&PingDispatcher);
    runner_->Invoke("Ping", 0.5);
    EXPECT_TRUE(runner_->IsInvoking("Ping"));
    // 0.5 s is 30 frames, so after 29 nothing may have happened yet, and the one after that makes
    // the call.
    Frames(29);
    EXPECT_EQ(runner_->hits, 0);
    Frames(1);
    EXPECT_EQ(runner_->hits, 1);
    EXPECT_FALSE(runner_->IsInvoking("Ping"));

    runner_->Invoke("Ping", 0.5);
    runner_->CancelInvoke("Ping");
    // Twice the delay goes by, and the count stays at the 1 left from the first call.
    Frames(60);
    EXPECT_EQ(runner_->hits, 1);

    runner_->InvokeRepeating("Ping", 0.1, 0.5);
    // The first call comes after 0.1 s on frame 6, then one every 30 frames, on 36 and 66. So 66
    // frames hold exactly three calls, the last on the final frame.
    Frames(60 + 6);
    EXPECT_EQ(runner_->hits, 1 + 3);
    runner_->CancelInvoke();
    OperationDispatcher::Install(previous);
}

} // namespace
