// The store is killed with SIGKILL at random moments of a seeded stream of writes, over and over on
// one data folder, as a player who kills the game again and again would leave it. A child process
// makes the writes and acknowledges each one whose call returned; it is killed either inside a
// file operation of the store (the kill switch) or by the parent, a random delay after a random
// acknowledgement. After every kill the store must open as the next start would open it, and hold
// exactly the acknowledged writes: the last acknowledged value of every key, with the step that
// was under way when the kill came either whole or absent.
//
// SANDLINE_KILL_TRIALS (default 50) and SANDLINE_KILL_SEED (default 1) set the run; `make
// kill-soak` runs 1,000 trials of the release build.

#include "engine/platform/PlatformService.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/AcknowledgingChild.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SqliteKillSwitch.h"
#include "tests/support/StoreWriteStream.h"

#include <charconv>
#include <cstdlib>
#include <fmt/format.h>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using kill_tests::AcknowledgingChild;
using kill_tests::SqliteKillSwitch;
using kill_tests::StoreContent;
using kill_tests::StoreWriteStream;

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kStepsPerTrial = 40;
// A trial's steps make about 80 to 130 file operations, the store's opening included; a kill
// point beyond them leaves a trial that ran to its end, which is checked the same way.
constexpr long kLastKillPoint = 110;
constexpr int kLongestDelayMicroseconds = 400;
constexpr std::size_t kFailuresShown = 5;

// A whole number from the environment, or the default when the variable is not set.
std::uint64_t Setting(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    std::uint64_t value = 0;
    const std::string_view view(text);
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc() || end != view.data() + view.size()) {
        ADD_FAILURE() << name << " must be a whole number, not \"" << text << "\"";
        return fallback;
    }
    return value;
}

class StoreKillTest : public DataFolderEngineTest {
protected:
    fs::path StoreFile() const { return dataFolder() / "prefs.sqlite"; }
    fs::path CopyFolder() const { return dataFolder().string() + "-opened"; }

    // The child: opens the store (the kill may land there too), makes the trial's steps, and
    // acknowledges each as soon as its call has returned. A step that logged an error ends it.
    static int MakeWrites(std::uint64_t seed, long killPoint, const std::function<void()>& acknowledge) {
        SqliteKillSwitch::Install();
        SqliteKillSwitch::Arm(killPoint);
        Log::ClearHistory();
        StoreWriteStream stream(seed);
        for (std::uint32_t i = 0; i < kStepsPerTrial; ++i) {
            const StoreWriteStream::Step step = stream.Next();
            StoreWriteStream::Run(step);
            for (const LogRecord& record : Log::History()) {
                if (record.level == LogLevel::Error) {
                    std::cerr << "step " << i << " (" << StoreWriteStream::Describe(step)
                              << ") logged: " << record.message << "\n";
                    return 4;
                }
            }
            acknowledge();
        }
        PlatformService::Get().CloseStore();
        return 0;
    }

    // Opens a copy of the files as the kill left them, as the next start would open them; the
    // originals stay as they are, so the next trial's child starts on them (a hot log and all).
    std::optional<StoreContent> OpenAfterKill(std::string& problem) {
        fs::remove_all(CopyFolder());
        fs::create_directories(CopyFolder());
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const fs::path file = StoreFile().string() + suffix;
            if (fs::exists(file)) {
                fs::copy_file(file, CopyFolder() / file.filename());
            }
        }
        Log::ClearHistory();
        PreferenceStore store(CopyFolder() / "prefs.sqlite");
        // A warning is allowed: a kill before the first page was written leaves an empty file,
        // which opens as a store holding nothing (and says so). An error means it was moved aside
        // or could not be used.
        for (const LogRecord& record : Log::History()) {
            if (record.level == LogLevel::Error) {
                problem += (problem.empty() ? "" : "; ") + record.message;
            }
        }
        if (store.IsInMemory() || !problem.empty()) {
            return std::nullopt;
        }
        return StoreWriteStream::Read(store);
    }
};

TEST_F(StoreKillTest, EveryAcknowledgedWriteIsInTheStoreAfterAKillAndTheStoreOpens) {
    const std::uint64_t trials = Setting("SANDLINE_KILL_TRIALS", 50);
    const std::uint64_t seed = Setting("SANDLINE_KILL_SEED", 1);
    std::mt19937_64 random(seed);
    StoreContent expected; // a fresh data folder: nothing stored
    int killedInFileOperation = 0;
    int killedByDelay = 0;
    int ranToTheEnd = 0;
    int inFlightLanded = 0;
    std::uint64_t acknowledgedSteps = 0;
    std::vector<std::string> failures;

    for (std::uint64_t trial = 0; trial < trials && failures.size() < kFailuresShown; ++trial) {
        const std::uint64_t trialSeed = random();
        const bool bySwitch = random() % 2 == 0;
        const long killPoint = bySwitch ? 1 + static_cast<long>(random() % kLastKillPoint) : 0;
        std::optional<AcknowledgingChild::KillAfter> killAfter;
        if (!bySwitch) {
            killAfter = AcknowledgingChild::KillAfter{
                static_cast<std::uint32_t>(random() % kStepsPerTrial),
                std::chrono::microseconds(random() % (kLongestDelayMicroseconds + 1))};
        }
        const std::string where =
            bySwitch
                ? fmt::format("trial {} (seed {}): killed before file operation {}", trial, seed, killPoint)
                : fmt::format("trial {} (seed {}): killed {} us after acknowledgement {}", trial, seed,
                              killAfter->delay.count(), killAfter->acknowledgements);

        PlatformService::Get().CloseStore(); // the child's connection is the only one
        const AcknowledgingChild::Outcome outcome = AcknowledgingChild::Run(
            [&](const std::function<void()>& acknowledge) {
                return MakeWrites(trialSeed, killPoint, acknowledge);
            },
            killAfter);
        if (!outcome.problem.empty() || (!outcome.killed && outcome.exitCode != 0)) {
            failures.push_back(fmt::format(
                "{}: {}", where,
                outcome.problem.empty() ? fmt::format("the child ended with exit code {}", outcome.exitCode)
                                        : outcome.problem));
            break;
        }
        acknowledgedSteps += outcome.acknowledged;
        if (!outcome.killed) {
            ++ranToTheEnd;
        } else {
            ++(bySwitch ? killedInFileOperation : killedByDelay);
        }

        // What the store may hold: the acknowledged steps, and the step under way whole or not at all.
        StoreWriteStream replay(trialSeed);
        StoreContent before = expected;
        for (std::uint32_t i = 0; i < outcome.acknowledged; ++i) {
            before = StoreWriteStream::Apply(std::move(before), replay.Next());
        }
        StoreContent after = before;
        std::string underWay = "nothing";
        if (outcome.acknowledged < kStepsPerTrial) {
            const StoreWriteStream::Step step = replay.Next();
            underWay = StoreWriteStream::Describe(step);
            after = StoreWriteStream::Apply(before, step);
        }

        std::string problem;
        const std::optional<StoreContent> stored = OpenAfterKill(problem);
        if (!stored) {
            failures.push_back(fmt::format("{}: the store did not open as it was: {}", where, problem));
            break;
        }
        if (*stored == before) {
            expected = std::move(before);
        } else if (*stored == after) {
            expected = std::move(after);
            inFlightLanded += before != after ? 1 : 0;
        } else {
            failures.push_back(fmt::format("{}, {} steps acknowledged, {} under way: the store holds {}, "
                                           "expected {}",
                                           where, outcome.acknowledged, underWay,
                                           StoreWriteStream::Describe(*stored),
                                           StoreWriteStream::Describe(before)));
            expected = *stored;
        }
    }
    fs::remove_all(CopyFolder());

    EXPECT_TRUE(failures.empty()) << failures.size() << " faults; "
                                  << fmt::format("{}", fmt::join(failures, "\n"));
    // Both ways of killing must have landed; a kill switch that never fires tests nothing.
    if (trials >= 20) {
        EXPECT_GT(killedInFileOperation, 0);
        EXPECT_GT(killedByDelay, 0);
    }
    std::cout << fmt::format("kill trials: {} (seed {}): {} killed inside a file operation, {} by a delay, "
                             "{} ran to the end; {} acknowledged steps checked; the step under way had "
                             "landed in {}\n",
                             trials, seed, killedInFileOperation, killedByDelay, ranToTheEnd,
                             acknowledgedSteps, inFlightLanded);
}

} // namespace
