/*
 * Checks how a damaged store is moved out of the way: how its new name is built from a moment and
 * a counter, and which counter is chosen when earlier names are in use. The first test pins the
 * name to literal text, so the second can use the same function to lay out occupied names and to
 * state the expected one.
 */
#include "engine/platform/StoreQuarantine.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <chrono>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace std::chrono;
using platform_tests::ReadFile;
using platform_tests::TempFolder;
using platform_tests::WriteFile;

namespace {

const sys_seconds kWhen = sys_days{year{2026} / 12 / 22} + hours{21} + minutes{15} + seconds{0};

TEST(StoreQuarantine, NamesCarryTheUtcDateAndTimeAndACounterAfterTheFirst) {
    const fs::path file = "/data/prefs.sqlite";

    EXPECT_EQ(QuarantineName(file, kWhen, 1), fs::path("/data/prefs.sqlite.corrupt-20261222-211500"));
    EXPECT_EQ(QuarantineName(file, kWhen, 2), fs::path("/data/prefs.sqlite.corrupt-20261222-211500-2"));
}

TEST(StoreQuarantine, ATakenNameIsNeverOverwritten) {
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.sqlite";
    WriteFile(file, "damaged");
    WriteFile(file.string() + "-wal", "damaged wal");
    WriteFile(QuarantineName(file, kWhen, 1), "first quarantine");
    // Counter 1 is occupied by a main file and counter 2 by a side file alone, so the move must
    // land on 3.
    WriteFile(QuarantineName(file, kWhen, 2).string() + "-shm", "second quarantine's shm");

    std::error_code error;
    const fs::path movedTo = MoveStoreAside(file, kWhen, error);

    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(movedTo, QuarantineName(file, kWhen, 3));
    EXPECT_EQ(ReadFile(movedTo), "damaged");
    EXPECT_EQ(ReadFile(movedTo.string() + "-wal"), "damaged wal");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_EQ(ReadFile(QuarantineName(file, kWhen, 1)), "first quarantine");
    EXPECT_EQ(ReadFile(QuarantineName(file, kWhen, 2).string() + "-shm"), "second quarantine's shm");
}

} // namespace
