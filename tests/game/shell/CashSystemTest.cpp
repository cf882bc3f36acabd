/*
 * Drives the cash balance, the text flags and the per-mode level keys through the preference
 * store, and compares what the game's accessors return with what is stored. A cash change runs
 * from AddCash or DuductCash to the stored "CashAmount", the cashamount static, the UpdateAmount
 * subscribers and one log line. Subscribers and the current mode are static state, so the last
 * test checks that a restart clears them.
 */
#include "game/shell/CashSystem.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/shell/ModeManager.h"
#include "game/shell/PlayerPrefsManager.h"
#include "game/shell/SharedPref.h"
#include "tests/support/EngineTest.h"

#include <climits>
#include <vector>

using namespace Varek;
using namespace Varek::Utils;

namespace {

class Wallet : public EngineTest {};

// UpdateAmount calls Hear on this very object, so a recorder has to stay alive for as long as it
// is subscribed.
struct Recorder {
    std::vector<int> seen;
    void Hear(int amount) { seen.push_back(amount); }
};

TEST_F(Wallet, AFirstLaunchReadsTheDefaultsOfEveryKey) {
    // The two cash readers fall back to different amounts, 1000 and 500, so one can't replace the
    // other on a first launch.
    EXPECT_EQ(CashSystem::CashAmount(), 1000);
    EXPECT_EQ(PlayerPrefsManager::CashPref(), 500);
    EXPECT_EQ(PlayerPrefs::GetString(SharedPref::CarsPurchasedData, "1,0,0,0,0,0,0"), "1,0,0,0,0,0,0");
    for (const std::string* flag : {&SharedPref::PrivacyShown, &SharedPref::StuntModeUnlocked,
                                    &SharedPref::NewModeArivedDisplayed, &SharedPref::StuntIntroDisplayed}) {
        EXPECT_FALSE(SharedPref::IsFlagSet(*flag)) << *flag;
    }
}

TEST_F(Wallet, ChangesAreStoredThenToldToEverySubscriberOnceInOrder) {
    Recorder first, second;
    CashSystem::UpdateAmount.Add(first, &Recorder::Hear);
    CashSystem::UpdateAmount.Add(second, &Recorder::Hear);
    struct Step {
        bool add;
        int amount;
        int balance;
    };
    // From the default of 1000: +250 gives 1250, +0 keeps it, -300 gives 950, adding -50 gives
    // 900, and spending 2000 gives -1100. Nothing is clamped at zero, and a change of 0 is still
    // announced.
    const Step steps[] = {
        {true, 250, 1250}, {true, 0, 1250}, {false, 300, 950}, {true, -50, 900}, {false, 2000, -1100}};
    std::vector<int> expected;
    for (const Step& step : steps) {
        step.add ? CashSystem::AddCash(step.amount) : CashSystem::DuductCash(step.amount);
        // Subscribers hear the new balance, not the size of the change.
        expected.push_back(step.balance);
        EXPECT_EQ(PlayerPrefs::GetInt("CashAmount", 0), step.balance) << "stored before anyone is told";
        EXPECT_EQ(CashSystem::cashamount, step.balance);
    }
    EXPECT_EQ(first.seen, expected);
    EXPECT_EQ(second.seen, expected);
    CashSystem::UpdateAmount.Remove(first, &Recorder::Hear);
    // Only the second recorder is still subscribed, so it alone hears -1100 + 1 = -1099.
    CashSystem::AddCash(1);
    EXPECT_EQ(first.seen.size(), expected.size());
    EXPECT_EQ(second.seen.back(), -1099);
}

TEST_F(Wallet, EveryChangeWritesOneCashLineWithItsAmountAndTheNewBalance) {
    struct Step {
        bool add;
        int amount;
        const char* line;
    };
    // The line repeats the amount as it was passed in, sign included: adding -5 to -990 reads
    // "paid -5", not "spent 5".
    const Step steps[] = {{true, 10, "paid 10, balance 1010"},
                          {false, 2000, "spent 2000, balance -990"},
                          {true, 0, "paid 0, balance -990"},
                          {true, -5, "paid -5, balance -995"}};
    CashSystem::CashAmount(); // the store opens on its first use
    for (const Step& step : steps) {
        // Clearing before each change lets the size check catch a missing line as well as a second
        // one.
        Log::ClearHistory();
        step.add ? CashSystem::AddCash(step.amount) : CashSystem::DuductCash(step.amount);
        ASSERT_EQ(Log::History().size(), 1u) << step.line;
        EXPECT_EQ(Log::History().front().level, LogLevel::Info);
        EXPECT_EQ(Log::History().front().category, "Cash");
        EXPECT_EQ(Log::History().front().message, step.line);
    }
}

TEST_F(Wallet, TheBalanceWrapsAround32Bits) {
    // INT_MAX + 1 must come out as INT_MIN. Signed overflow is undefined in C++, so a plain int
    // addition can't be relied on for this.
    PlayerPrefs::SetInt("CashAmount", INT_MAX);
    CashSystem::AddCash(1);
    EXPECT_EQ(CashSystem::CashAmount(), INT_MIN);
}

TEST_F(Wallet, ABalanceWrittenByAnyPathIsSeenAtOnce) {
    // The write bypasses CashSystem, so a reader that trusted an earlier cached balance would fail
    // here.
    PlayerPrefs::SetInt("CashAmount", 4321);
    EXPECT_EQ(CashSystem::CashAmount(), 4321);
}

TEST_F(Wallet, FlagsAreSetOnlyByTheExactTextTrue) {
    // The comparison ignores neither case nor spaces, and an empty text counts as not set.
    for (const char* text : {"True", "1", "TRUE", " true", ""}) {
        PlayerPrefs::SetString(SharedPref::PrivacyShown, text);
        EXPECT_FALSE(SharedPref::IsFlagSet(SharedPref::PrivacyShown)) << '"' << text << '"';
    }
    SharedPref::SetFlag(SharedPref::PrivacyShown);
    EXPECT_TRUE(SharedPref::IsFlagSet(SharedPref::PrivacyShown));
}

TEST_F(Wallet, LevelKeysFollowTheRunningModeAtEachAccess) {
    // The mode picks the key on each call. Under DriftRace, 6 and "true" land in the Race keys, so
    // after the switch to DesertVillage the same accessors find nothing stored and return that
    // mode's defaults, 0 and "false".
    ModeManager::currentmode = GameModes::DriftRace;
    EXPECT_EQ(PlayerPrefsManager::ActivityPref(), 4);
    PlayerPrefsManager::SetActivityPref(6);
    PlayerPrefsManager::SetAllLevelsUnlocked("true");
    ModeManager::currentmode = GameModes::DesertVillage;
    EXPECT_EQ(PlayerPrefsManager::ActivityPref(), 0);
    EXPECT_EQ(PlayerPrefsManager::AllLevelsUnlocked(), "false");
    EXPECT_EQ(PlayerPrefs::GetInt("RaceCurrentLevel", 0), 6);
    EXPECT_EQ(PlayerPrefs::GetString("RaceLevelsUnlocked", ""), "true");
}

TEST_F(Wallet, AFreshEngineStartsWithNoSubscribersAndNoMode) {
    Recorder recorder;
    CashSystem::UpdateAmount.Add(recorder, &Recorder::Hear);
    ModeManager::currentmode = GameModes::StuntDrift;
    Restart();
    EXPECT_TRUE(CashSystem::UpdateAmount.empty());
    EXPECT_EQ(static_cast<int>(ModeManager::currentmode), 0);
}

} // namespace
