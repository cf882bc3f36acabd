// A waiting sequence stays in the set its pass looks at, moves to another or to a deadline queue
// as its waits change kind, and its owner finds it for stopping wherever the list has moved it.

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

class Walker : public Component {
public:
    std::vector<std::string> log;
    int hits = 0;
    bool stopAllOnNextStep = false;
    bool restartWhenStopped = false;

    Sequence Ticker() {
        for (;;) {
            ++hits;
            if (stopAllOnNextStep) {
                // Called from inside a running sequence, and control comes back here: the body
                // goes on to the co_await below. The stop must therefore leave this frame alive
                // until then, and never resume it afterwards.
                StopAllCoroutines();
            }
            co_await NextFrame{};
        }
    }
    // Its guard starts a fresh Ticker on this component, once, as the sequence is torn down.
    Sequence GuardedTicker() {
        // Lives in the coroutine's frame. Ticker has no end, so the guard's destructor runs only
        // when the sequence is stopped and its frame is destroyed.
        RestartOnStop guard{this};
        co_await Ticker();
    }
    // Every kind of wait after every other, so the entry moves between the passes' sets.
    Sequence EveryKindOfWait() {
        // These predicates, like the waits of zero seconds, are already satisfied when awaited.
        // Each wait then costs only the way to the next pass of its kind, which makes the frame
        // numbers predictable.
        auto yes = [] { return true; };
        auto no = [] { return false; };
        co_await EndOfFrame{};
        Note("end of frame");
        co_await NextFrame{};
        Note("frame");
        co_await EndOfFrame{};
        Note("end of frame");
        co_await EndOfFrame{};
        Note("end of frame");
        co_await Seconds{0};
        Note("frame");
        co_await Until{yes};
        Note("frame");
        co_await EndOfFrame{};
        Note("end of frame");
        co_await RealSeconds{0};
        Note("frame");
        co_await While{no};
        Note("frame");
        co_await Seconds{0};
        Note("frame");
    }

private:
    struct RestartOnStop {
        Walker* owner;
        explicit RestartOnStop(Walker* walker) : owner(walker) {}
        // A copy would have a destructor of its own and could start the Ticker while the sequence
        // is still running.
        RestartOnStop(const RestartOnStop&) = delete;
        RestartOnStop& operator=(const RestartOnStop&) = delete;
        ~RestartOnStop() {
            if (owner->restartWhenStopped) {
                // Cleared before the start, so that setting the flag once gives one restart.
                owner->restartWhenStopped = false;
                owner->StartCoroutine(owner->Ticker());
            }
        }
    };
    void Note(const std::string& phase) { log.push_back(std::to_string(Time::frameCount()) + " " + phase); }
};

class SequenceFilingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mine_ = &GameObject::Create("Mine").AddComponent<Walker>();
        others_ = &GameObject::Create("Others").AddComponent<Walker>();
        // Uses up frame 1, which is why the log expected below begins at frame 2.
        Frames(1);
    }
    Walker* mine_ = nullptr;
    Walker* others_ = nullptr;
};

TEST_F(SequenceFilingTest, ASequenceWhoseWaitsChangeKindResumesInTheRightPassEachTime) {
    mine_->StartCoroutine(mine_->EveryKindOfWait());
    Frames(10);
    // The frame pass comes before the end-of-frame pass. An end-of-frame wait begun in the frame
    // pass thus ends in the same frame (3 and 3), while one begun at the end of a frame ends one
    // frame later (3, then 4). A wait of the other kinds ends in the next frame, wherever it
    // began.
    const std::vector<std::string> expected = {
        "2 end of frame", "3 frame",        "3 end of frame", "4 end of frame", "5 frame",
        "6 frame",        "6 end of frame", "7 frame",        "8 frame",        "9 frame"};
    EXPECT_EQ(mine_->log, expected);
    EXPECT_EQ(engine().sequences().RunningCount(), 0U);
}

struct OwnerStopCase {
    const char* name;
    // Stops every sequence of `mine` (which runs `ids`), running frames if it needs them.
    void (*stop)(Engine&, Walker& mine, const std::vector<SequenceId>& ids);
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the bytes of the struct.
void PrintTo(const OwnerStopCase& c, std::ostream* out) {
    *out << c.name;
}

class SequenceOwnerStopTest : public SequenceFilingTest,
                              public ::testing::WithParamInterface<OwnerStopCase> {};

// Another component's sequences come before, between and after this one's, and the ones before
// have finished, so the list has closed up under this component's since they started.
TEST_P(SequenceOwnerStopTest, FindsEveryOneOfItsSequencesAndNoneOfAnotherComponents) {
    std::vector<SequenceId> finishing;
    for (int i = 0; i < 3; ++i) {
        finishing.push_back(others_->StartCoroutine(others_->Ticker()));
    }
    std::vector<SequenceId> mine = {mine_->StartCoroutine(mine_->Ticker())};
    others_->StartCoroutine(others_->Ticker());
    // The second sequence has another nested inside it, so stopping has to take down both levels.
    mine.push_back(mine_->StartCoroutine(mine_->GuardedTicker()));
    for (SequenceId id : finishing) {
        others_->StopCoroutine(id);
    }
    Frames(1);
    others_->StartCoroutine(others_->Ticker());

    GetParam().stop(engine(), *mine_, mine);
    // Read after the stop, because one of the cases runs a frame to do its stopping.
    const int mineBefore = mine_->hits;
    const int othersBefore = others_->hits;
    Frames(2);
    EXPECT_EQ(mine_->hits, mineBefore);
    // Two of the other component's sequences are still running, and each counts once per frame: 2
    // * 2 = 4 over two frames.
    EXPECT_EQ(others_->hits, othersBefore + 2 * 2);
    // Just the other component's two. A sequence started by the guard during the stop would show
    // here as a third.
    EXPECT_EQ(engine().sequences().RunningCount(), 2U);
    for (SequenceId id : mine) {
        EXPECT_FALSE(engine().sequences().IsRunning(id));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stops, SequenceOwnerStopTest,
    ::testing::Values(OwnerStopCase{"StopAllCoroutines",
                                    [](Engine&, Walker& mine, const std::vector<SequenceId>&) {
                                        mine.StopAllCoroutines();
                                    }},
                      OwnerStopCase{"StopCoroutineByEachId",
                                    [](Engine&, Walker& mine, const std::vector<SequenceId>& ids) {
                                        for (SequenceId id : ids) {
                                            mine.StopCoroutine(id);
                                        }
                                    }},
                      OwnerStopCase{"DeactivatingItsObject",
                                    [](Engine&, Walker& mine, const std::vector<SequenceId>&) {
                                        mine.gameObject().SetActive(false);
                                    }},
                      OwnerStopCase{"FromInsideItsOwnStep",
                                    [](Engine& engine, Walker& mine, const std::vector<SequenceId>&) {
                                        mine.stopAllOnNextStep = true;
                                        // The flag is only read when a Ticker resumes. The first
                                        // to do so stops itself and the guarded sequence in the
                                        // middle of the pass.
                                        engine.Step();
                                    }},
                      OwnerStopCase{"WhileATornDownSequenceStartsAnother",
                                    [](Engine&, Walker& mine, const std::vector<SequenceId>&) {
                                        // Tearing down the guarded sequence starts a new Ticker
                                        // while StopAllCoroutines is still at work. The test
                                        // expects that one to be stopped as well, although its id
                                        // is not among those collected.
                                        mine.restartWhenStopped = true;
                                        mine.StopAllCoroutines();
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
