// A player buys six cars in a row, quitting and restarting the game after each; the process is
// killed with SIGKILL just before each file operation of the store in turn. After every kill the
// store must open as it was and hold each purchase completely or not at all.

#include "engine/platform/PreferenceStore.h"
#include "tests/game/garage/GarageTestScene.h"
#include "tests/support/SqliteKillSwitch.h"

#include <csignal>
#include <numeric>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using garage_test::GarageTest;
using garage_test::kPrices;
using kill_tests::SqliteKillSwitch;

namespace {

constexpr int kStartCash = 100'000;
constexpr int kPurchases = 6;

// What the four keys of a purchase read as.
struct PurchaseState {
    int cash = 0;
    std::string ownership;
    int selectedCar = -1;
    int lastCarSelectedIndex = -1;
    bool operator==(const PurchaseState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PurchaseState& s) {
    return out << "cash " << s.cash << ", owned \"" << s.ownership << "\", SelectedCar " << s.selectedCar
               << ", lastCarSelectedIndex " << s.lastCarSelectedIndex;
}

// The store after the first `bought` purchases (cars 1, 2, ... in garage order).
PurchaseState AfterPurchases(int bought) {
    PurchaseState state;
    state.cash = kStartCash - std::accumulate(kPrices.begin() + 1, kPrices.begin() + 1 + bought, 0);
    if (bought > 0) {
        for (std::size_t car = 0; car < kPrices.size(); ++car) {
            state.ownership +=
                std::string(car > 0 ? "," : "") + (static_cast<int>(car) <= bought ? "1" : "0");
        }
        state.selectedCar = state.lastCarSelectedIndex = bought;
    }
    return state;
}

class PurchaseKillTest : public GarageTest {
protected:
    std::filesystem::path StoreFile() const { return dataFolder() / "prefs.sqlite"; }

    // A fresh data folder holding only the starting cash; no connection stays open in this process.
    void PrepareFolder() {
        PlatformService::Get().CloseStore();
        std::filesystem::remove_all(dataFolder());
        std::filesystem::create_directories(dataFolder());
        PreferenceStore(StoreFile()).SetInt("CashAmount", kStartCash);
    }

    // The player's session, run in a child: six purchases, each followed by a quit and a start.
    void BuySixCars() {
        LaunchMenu();
        for (int purchase = 0; purchase < kPurchases; ++purchase) {
            Garage().SetCarSelectionView(true);
            Browse("RightArrow");
            Click("BuyButton");
            Frames(1);
            RestartApp();
        }
    }

    // Runs the session in a child killed before file operation `killBefore` (0: never). Returns
    // the child's operation count when it ran to the end, or nothing when it was killed.
    std::optional<long> RunSession(long killBefore) {
        int channel[2];
        EXPECT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            SqliteKillSwitch::Install();
            SqliteKillSwitch::Arm(killBefore);
            BuySixCars();
            const long count = SqliteKillSwitch::Count();
            const bool sent = write(channel[1], &count, sizeof count) == sizeof count;
            _exit(sent ? 0 : 3);
        }
        close(channel[1]);
        long count = 0;
        const bool received = read(channel[0], &count, sizeof count) == sizeof count;
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            return std::nullopt;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && received)
            << "the session ended neither by the kill nor normally (status " << status << ")";
        return count;
    }

    // Opens the store as the next start would and reads the purchase keys.
    PurchaseState ReadStore() {
        Log::ClearHistory();
        PreferenceStore store(StoreFile());
        EXPECT_FALSE(store.IsInMemory());
        for (const LogRecord& record : Log::History()) {
            ADD_FAILURE() << "opening the store after the kill logged: " << record.message;
        }
        return PurchaseState{store.GetInt("CashAmount", -1), store.GetString("CarsPurchasedData", ""),
                             store.GetInt("SelectedCar", -1), store.GetInt("lastCarSelectedIndex", -1)};
    }
};

TEST_F(PurchaseKillTest, AKillAtAnyMomentOfAPurchaseLeavesAllOfItOrNone) {
    PrepareFolder();
    const std::optional<long> operations = RunSession(0);
    ASSERT_TRUE(operations.has_value());
    ASSERT_EQ(ReadStore(), AfterPurchases(kPurchases)) << "the session without a kill buys every car";

    RecordProperty("killPoints", static_cast<int>(*operations));
    int lastBought = 0;
    std::vector<std::string> torn;
    for (long killBefore = 1; killBefore <= *operations; ++killBefore) {
        PrepareFolder();
        ASSERT_FALSE(RunSession(killBefore).has_value()) << "no kill before operation " << killBefore;
        const PurchaseState state = ReadStore();
        int bought = -1;
        for (int n = 0; n <= kPurchases; ++n) {
            bought = state == AfterPurchases(n) ? n : bought;
        }
        if (bought < 0) {
            torn.push_back("before operation " + std::to_string(killBefore) + ": " +
                           ::testing::PrintToString(state));
            continue;
        }
        EXPECT_GE(bought, lastBought)
            << "a later kill lost a purchase an earlier one kept (operation " << killBefore << ")";
        lastBought = bought;
    }
    EXPECT_TRUE(torn.empty()) << torn.size() << " of " << *operations
                              << " kill points left a purchase in part; first "
                              << (torn.empty() ? "" : torn.front());
    EXPECT_EQ(lastBought, kPurchases) << "the last kill comes after the last purchase was committed";
}

} // namespace
