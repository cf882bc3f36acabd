// The log file: each line timed from the start mark, the mark written only there, stderr's lines
// left plain.

#include "engine/core/Log.h"
#include "tests/support/LogFileLine.h"
#include "tests/support/ScratchPath.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        Log::SetStderrSink(false);
        // ScratchPath only supplies the name here. Lines left in the file by an earlier run would
        // upset the line counts below.
        std::filesystem::remove(file_);
    }
    void TearDown() override {
        Log::Reset();
        std::filesystem::remove(file_);
    }
    std::vector<std::string> Lines() {
        // Detaches the log from the file before reading it back. Messages logged after this call
        // no longer reach the file, so call Lines() last.
        Log::SetFileSink({});
        std::ifstream in(file_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    std::filesystem::path file_ = ScratchPath("log", ".log");
};

TEST_F(LogFileTest, TheStartMarkLeadsAndEachLineCarriesTheSecondsSinceIt) {
    ASSERT_TRUE(Log::SetFileSink(file_));
    Log::MarkStart("sandline 1.2.3 started: --seed 4");
    Log::Info("App", "first");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Log::Warning("Audio", "second");
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // The mark has its own form, with no seconds in front, so it is compared whole and not parsed.
    EXPECT_EQ(lines[0], "--- sandline 1.2.3 started: --seed 4");
    const std::optional<LogFileLine> first = LogFileLine::Parse(lines[1]);
    const std::optional<LogFileLine> second = LogFileLine::Parse(lines[2]);
    // Both results must hold a value before they are read through -> below. The raw lines are
    // printed if one does not parse.
    ASSERT_TRUE(first && second) << lines[1] << "\n" << lines[2];
    EXPECT_EQ(first->text, "[info] App: first");
    EXPECT_EQ(second->text, "[warning] Audio: second");
    EXPECT_LT(first->seconds, 0.1);
    // sleep_for waits at least 30 ms. One millisecond less is accepted, which leaves room for
    // rounding in the written times. There is no upper limit, since a busy machine may sleep
    // longer.
    EXPECT_GE(second->seconds - first->seconds, 0.029);
    // History, and so stderr, keep the plain line.
    EXPECT_EQ(Log::Format(Log::History().back()), "[warning] Audio: second");
}

TEST_F(LogFileTest, TheMarkIsWrittenWhileOutputIsSwitchedOffAndRestartsTheClock) {
    ASSERT_TRUE(Log::SetFileSink(file_));
    // Long enough to tell the two clocks apart: if the mark did not restart the time, the line
    // below would read 0.2 s or more and fail the limit of 0.1.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Log::SetEnabled(false);
    Log::MarkStart("second start");
    Log::Info("App", "dropped while off");
    Log::SetEnabled(true);
    Log::Info("App", "after");
    const std::vector<std::string> lines = Lines();
    // The mark and "after". The message logged while output was off is dropped for good, not kept
    // back and written later.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "--- second start");
    const std::optional<LogFileLine> after = LogFileLine::Parse(lines[1]);
    ASSERT_TRUE(after) << lines[1];
    EXPECT_EQ(after->text, "[info] App: after");
    EXPECT_LT(after->seconds, 0.1);
}

} // namespace
