// The scheduler keeps its sequences in one list that grows while sequences start sequences and
// closes up when some finish; waits begun inside awaited children must survive both.

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

class Spawner : public Component {
public:
    std::vector<std::string> log;

    // Waits `frames` frames inside a child, then `frames` more in the parent.
    Sequence Nested(int label, int frames) {
        co_await Frames(frames);
        co_await NextFrames(label, frames);
    }
    // Starts `count` nested sequences from inside an awaited child, which grows the list under it.
    Sequence StartMany(int count) {
        co_await StartFromChild(count);
        log.push_back("starter done on " + std::to_string(Time::frameCount()));
    }

private:
    Sequence Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
        }
    }
    Sequence NextFrames(int label, int frames) {
        co_await Frames(frames);
        log.push_back(std::to_string(label) + " on " + std::to_string(Time::frameCount()));
    }
    Sequence StartFromChild(int count) {
        for (int i = 0; i < count; ++i) {
            StartCoroutine(Nested(i, 1 + i % 3));
        }
        co_await NextFrame{};
    }
};

class SequenceStorageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        spawner_ = &GameObject::Create("Spawner").AddComponent<Spawner>();
        EngineTest::Frames(1);
        start_ = Time::frameCount();
    }
    // What each nested sequence should log: it ends 2 × its wait frames after the start.
    std::vector<std::string> Expected(const std::vector<int>& labels) const {
        std::vector<std::string> out;
        for (int frames = 1; frames <= 3; ++frames) {
            for (int label : labels) {
                if (1 + label % 3 == frames) {
                    out.push_back(std::to_string(label) + " on " + std::to_string(start_ + 2 * frames));
                }
            }
        }
        return out;
    }
    Spawner* spawner_ = nullptr;
    std::uint64_t start_ = 0;
};

TEST_F(SequenceStorageTest, SequencesStartedFromAnAwaitedChildResumeOnTime) {
    spawner_->StartCoroutine(spawner_->StartMany(300));
    EngineTest::Frames(8);
    std::vector<int> labels;
    for (int i = 0; i < 300; ++i) {
        labels.push_back(i);
    }
    std::vector<std::string> expected = Expected(labels);
    expected.insert(expected.begin(), "starter done on " + std::to_string(start_ + 1));
    EXPECT_EQ(spawner_->log, expected);
    EXPECT_EQ(engine().sequences().RunningCount(), 0U);
}

TEST_F(SequenceStorageTest, WaitsInsideChildrenSurviveWhenFinishedSequencesLeaveTheList) {
    std::vector<int> kept;
    for (int i = 0; i < 60; ++i) {
        if (i % 4 == 0) {
            spawner_->StartCoroutine(spawner_->Nested(i, 3)); // finishes last
            kept.push_back(i);
        } else {
            spawner_->StartCoroutine(spawner_->Nested(i * 3, 1)); // finishes first, freeing room
        }
    }
    EngineTest::Frames(8);
    ASSERT_EQ(spawner_->log.size(), 60U);
    for (std::size_t i = 0; i < 45; ++i) {
        EXPECT_EQ(spawner_->log[i].substr(spawner_->log[i].find(" on ")),
                  " on " + std::to_string(start_ + 2));
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(spawner_->log[45 + i], std::to_string(kept[i]) + " on " + std::to_string(start_ + 6));
    }
}

} // namespace
