/*
 * Drives the garage as a player would and checks what each click leaves behind. A typical test
 * seeds PlayerPrefs, launches the menu scene, opens the garage and presses its buttons; two call
 * BuyCurrentCar directly instead. Seeding has to come before the launch, because the garage reads
 * ownership and the last chosen car on the scene's first frame. Results are then read from the
 * garage's fields, the visible objects, the stored preferences, the static car indices of the game
 * modes and the recorded analytics events. An arrow press locks the buttons for 0.2 s, so tests
 * that keep browsing use Browse, which waits that out.
 */
#include "game/garage/CarSelectionManager.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/ads/AdsManager.h"
#include "game/race/StuntModeManager.h"
#include "game/shell/CashSystem.h"
#include "game/story/GameManager.h"
#include "sdk/tween/TweenSystem.h"
#include "tests/game/garage/GarageTestScene.h"

#include <algorithm>

using namespace Varek;
using garage_test::GarageTest;
using garage_test::kPrices;

namespace {

using Events = std::vector<std::pair<std::string, float>>;

// Holds a comma-separated list in car order: entry i is "1" when car i is owned.
const std::string kOwnership = "CarsPurchasedData";

// With nothing stored, ownership comes from the garage itself: the scene builder hands over each
// car with isUnlocked false, yet car 0 must end up owned.
TEST_F(GarageTest, AFirstTimePlayerSeesCarZeroOwnedAndChosen) {
    LaunchMenu();
    EXPECT_FALSE(Shown("SelectionObjects")) << "the garage starts closed";
    EXPECT_FALSE(Shown("GarageCanvas"));

    Garage().SetCarSelectionView(true);
    EXPECT_TRUE(Shown("GarageCanvas"));
    EXPECT_EQ(ShownCar(), 0);
    EXPECT_EQ(Garage().curCarIndex_InView, 0);
    EXPECT_EQ(Garage().currentCarIndex_Selected, 0);
    ASSERT_EQ(Garage().allCarsInfo.size(), kPrices.size());
    for (std::size_t i = 0; i < kPrices.size(); ++i) {
        EXPECT_EQ(Garage().allCarsInfo[i].isUnlocked, i == 0) << "car " << i;
    }
    EXPECT_EQ(SoundHandler::instSound->bgAudio->clip()->name(), "Garage") << "the garage plays its music";
}

// One arrow press at an end of the showroom. The name becomes part of the test's name, so it must
// be unique and hold only letters, digits or underscores.
struct WrapCase {
    const char* name;
    int start;
    const char* arrow;
    int expected;
};

// GoogleTest finds this overload by argument lookup and prints the case by name instead of dumping
// its bytes.
void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << c.name;
}

class GarageWrapTest : public GarageTest, public ::testing::WithParamInterface<WrapCase> {};

// The start index is stored before the launch, so the garage opens on that car and a single press
// crosses the end: 0 minus 1 becomes 6, and 6 plus 1 becomes 0.
TEST_P(GarageWrapTest, TheArrowsWrapAroundTheEndsOfTheShowroom) {
    const WrapCase& c = GetParam();
    PlayerPrefs::SetString(kOwnership, "1,0,0,0,0,0,1");
    PlayerPrefs::SetInt("lastCarSelectedIndex", c.start);
    LaunchMenu();
    Garage().SetCarSelectionView(true);
    ASSERT_EQ(ShownCar(), c.start);

    Click(c.arrow);
    EXPECT_EQ(Garage().curCarIndex_InView, c.expected);
    EXPECT_EQ(ShownCar(), c.expected) << "the old car is hidden and only the new one shown";
    // The scene builder places car i at (i, 1.5, 2), so a car that was not dropped would still
    // have height 1.5 here.
    const Transform& car = Find(("Car" + std::to_string(c.expected)).c_str()).transform();
    EXPECT_EQ(car.localPosition(), glm::vec3(static_cast<float>(c.expected), 0.0f, 2.0f))
        << "the car drops to local height 0, the rest of its place unchanged";
    const bool left = std::string(c.arrow) == "LeftArrow";
    EXPECT_EQ(DesignEvents().back(),
              Events::value_type(left ? "CarSelectLeftBtnPress" : "CarSelectRightBtnPress", 0));
}

INSTANTIATE_TEST_SUITE_P(Ends, GarageWrapTest,
                         ::testing::Values(WrapCase{"LeftFromTheFirstShowsTheLast", 0, "LeftArrow", 6},
                                           WrapCase{"RightFromTheLastShowsTheFirst", 6, "RightArrow", 0},
                                           WrapCase{"RightFromTheFirstShowsTheSecond", 0, "RightArrow", 1},
                                           WrapCase{"LeftFromTheLastShowsTheOneBefore", 6, "LeftArrow", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks both sides of the lock's limit. At 60 frames a second, 0.2 s is 12 frames: clicks in
// frames 1 to 11 must change nothing, and a click after the twelfth must work again.
TEST_F(GarageTest, ArrowsSelectAndBuyIgnoreClicksForAFifthOfASecondAfterAnArrow) {
    LaunchMenu();
    Garage().SetCarSelectionView(true);
    Click("RightArrow"); // car 1, not owned; the select button still shows from car 0
    for (int frame = 1; frame <= 11; ++frame) {
        Frames(1);
        Click("RightArrow");
        Click("LeftArrow");
        // The select and buy buttons sit at the same spot. Click also checks which object received
        // it, so this line proves too that the panel has not yet swapped to the buy button for car
        // 1.
        Click("SelectButton");
        ASSERT_EQ(Garage().curCarIndex_InView, 1) << "frame " << frame;
    }
    EXPECT_FALSE(Loading().transitionRunning()) << "a locked select button chose nothing";
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedCar", -1), -1);
    EXPECT_FALSE(Shown("PriceHeader"));

    Frames(1); // 0.2 s after the arrow
    EXPECT_TRUE(Shown("PriceHeader"));
    EXPECT_TRUE(Shown("BuyButton"));
    EXPECT_FALSE(Shown("SelectButton"));
    Click("RightArrow");
    EXPECT_EQ(Garage().curCarIndex_InView, 2);
}

// Walks 0, 1, 2, 1, 0 to meet the three states of a car: not owned, owned, and owned and chosen.
// Car 1 comes up twice, so a panel that fails to switch back after an owned car is caught.
TEST_F(GarageTest, ThePanelFollowsOwnershipAndChoiceOfTheCarInView) {
    PlayerPrefs::SetString(kOwnership, "1,0,1,0,0,0,0");
    LaunchMenu();
    Garage().SetCarSelectionView(true);
    struct Expect {
        int car;
        bool priceHeader, buy, select, tag;
        const char* price;
    };
    const Expect steps[] = {
        {1, true, true, false, false, "2000"},  // not owned
        {2, false, false, true, false, "3500"}, // owned, not the chosen one
        {1, true, true, false, false, "2000"},
        {0, false, false, true, true, "0"}, // owned and chosen
    };
    const char* arrows[] = {"RightArrow", "RightArrow", "LeftArrow", "LeftArrow"};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Expect& e = steps[i];
        Browse(arrows[i]);
        ASSERT_EQ(Garage().curCarIndex_InView, e.car);
        EXPECT_EQ(Shown("PriceHeader"), e.priceHeader) << "car " << e.car;
        EXPECT_EQ(Shown("BuyButton"), e.buy) << "car " << e.car;
        EXPECT_EQ(Shown("SelectButton"), e.select) << "car " << e.car;
        EXPECT_EQ(Shown("SelectedTag"), e.tag) << "car " << e.car;
        // The price text is filled in for owned cars as well; only its header is hidden, so car 2
        // still reads "3500".
        EXPECT_EQ(Find("PriceText").GetComponent<Text>()->text(), e.price) << "car " << e.car;
    }
}

// A starting balance and its outcome. The cases lie one below, at and one above the price of 2000,
// which pins the comparison: an equal balance is enough and leaves 0.
struct BuyCase {
    const char* name;
    int cash;
    bool bought;
    int balanceAfter;
};

void PrintTo(const BuyCase& c, std::ostream* out) {
    *out << c.name;
}

class GarageBuyTest : public GarageTest, public ::testing::WithParamInterface<BuyCase> {};

// A refused purchase must leave no trace in the store, while an accepted one also chooses the car
// and starts the run without a press of the select button.
TEST_P(GarageBuyTest, BuysOnlyWhenTheBalanceCoversThePrice) {
    const BuyCase& c = GetParam();
    PlayerPrefs::SetInt("CashAmount", c.cash);
    LaunchMenu();
    Garage().SetCarSelectionView(true);
    Browse("RightArrow"); // car 1 costs 2000
    Click("BuyButton");

    EXPECT_EQ(Utils::CashSystem::CashAmount(), c.balanceAfter);
    EXPECT_EQ(Garage().allCarsInfo[1].isUnlocked, c.bought);
    // The fallback "none" tells a key that was never written apart from a list that was written
    // unchanged.
    EXPECT_EQ(PlayerPrefs::GetString(kOwnership, "none"), c.bought ? "1,1,0,0,0,0,0" : "none")
        << "nothing is stored without a purchase";
    EXPECT_EQ(Loading().transitionRunning(), c.bought) << "buying starts the run at once";
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedCar", -1), c.bought ? 1 : -1);
    EXPECT_EQ(Shown("NotEnoughCoins"), !c.bought);
    EXPECT_EQ(DesignEvents().back(), Events::value_type("BuyCar_1_Press", c.bought ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Balances, GarageBuyTest,
                         ::testing::Values(BuyCase{"TooLittle", 1999, false, 1999},
                                           BuyCase{"ExactlyEnough", 2000, true, 0},
                                           BuyCase{"More", 2001, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Car 3 costs 5000, so 6000 leaves 1000. The purchase must reach the same places as a normal
// choice: the garage's own index, both game modes, the ad request and the loading screen.
TEST_F(GarageTest, BuyingCarThreeStoresTheListChoosesItAndStartsTheRun) {
    Log::SetAlwaysOn(true); // the ad manager switches the output off on its first frame
    PlayerPrefs::SetInt("CashAmount", 6000);
    LaunchMenu();
    Garage().SetCarSelectionView(true);
    for (int i = 0; i < 3; ++i) {
        Browse("RightArrow");
    }
    // Clearing here means the list found in the log below can only come from the purchase, not
    // from the launch.
    Log::ClearHistory();
    Click("BuyButton");

    EXPECT_EQ(PlayerPrefs::GetString(kOwnership, ""), "1,0,0,1,0,0,0");
    EXPECT_TRUE(Logged("1,0,0,1,0,0,0")) << "the stored list is logged";
    EXPECT_EQ(Utils::CashSystem::CashAmount(), 1000);
    EXPECT_EQ(Garage().currentCarIndex_Selected, 3);
    EXPECT_EQ(StuntModeManager::selectedCar, 3);
    EXPECT_EQ(GameManager::carselected, 3);
    EXPECT_EQ(Utils::AdsManager::Instance().interstitialRequests, 1);
    EXPECT_TRUE(Loading().transitionRunning());
    EXPECT_EQ(Loading().sceneToLoad, "Gameplay");
    const Events events = DesignEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), Events::value_type("BuyCar_3_Press", 1));
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const auto& e) { return e.first == "CarSelectBtnPress"; }),
              0)
        << "a purchase is not a press of the select button";
}

// The list is edited by position, not rebuilt from the seven cars. Split at the commas, entry 2 is
// the empty one and becomes "1"; the "x" and the two entries past the last car must survive.
TEST_F(GarageTest, BuyingKeepsEveryOtherEntryOfTheStoredListAsItWas) {
    PlayerPrefs::SetInt("CashAmount", 99999);
    PlayerPrefs::SetString(kOwnership, "1,x,,0,1,0,0,1,extra");
    LaunchMenu();
    EXPECT_TRUE(Garage().allCarsInfo[4].isUnlocked);
    EXPECT_FALSE(Garage().allCarsInfo[1].isUnlocked) << "only an exact \"1\" is owned";
    // Sets the car in view directly, so neither the garage view nor an arrow lock is involved.
    Garage().curCarIndex_InView = 2;
    Garage().BuyCurrentCar();
    EXPECT_EQ(PlayerPrefs::GetString(kOwnership, ""), "1,x,1,0,1,0,0,1,extra");
}

// The list splits into " 1" and "0 ". Buying car 4 needs five entries, so entries 2 and 3 are
// filled with "0" before entry 4 is set to "1".
TEST_F(GarageTest, AShortStoredListGrowsToTheBoughtCarAndItsMissingCarsAreNotOwned) {
    PlayerPrefs::SetInt("CashAmount", 99999);
    PlayerPrefs::SetString(kOwnership, " 1,0 ");
    LaunchMenu();
    EXPECT_FALSE(Garage().allCarsInfo[0].isUnlocked) << "\" 1\" is not exactly \"1\"";
    EXPECT_FALSE(Garage().allCarsInfo[2].isUnlocked);
    Garage().curCarIndex_InView = 4;
    Garage().BuyCurrentCar();
    // Trimming acts on the joined text: the space before the first "1" goes, but the one after the
    // first "0" is now inside the string and stays.
    EXPECT_EQ(PlayerPrefs::GetString(kOwnership, ""), "1,0 ,0,0,1") << "joined, then trimmed at both ends";
}

// The label rises from y -100 to 200 in 0.5 s while its text fades over 0.7 s. Pressing again
// partway must restart both, not let old and new animations pull on the same label.
TEST_F(GarageTest, NotEnoughCoinsRisesAndFadesAndRestartsFromTheBottomOnEveryPress) {
    PlayerPrefs::SetInt("CashAmount", 100);
    LaunchMenu();
    Garage().SetCarSelectionView(true);
    Browse("RightArrow");
    RectTransform& label = *Find("NotEnoughCoins").GetComponent<RectTransform>();
    Text& text = *Find("NotEnoughCoins").GetComponent<Text>();
    ASSERT_EQ(Garage().initNECPosition, glm::vec3(0.0f, -100.0f, 0.0f));

    Click("BuyButton");
    EXPECT_TRUE(Shown("NotEnoughCoins"));
    EXPECT_EQ(label.anchoredPosition, glm::vec2(0.0f, -100.0f));
    EXPECT_FLOAT_EQ(text.color.w, 1.0f);
    Frames(15);
    EXPECT_GT(label.anchoredPosition.y, -100.0f);
    EXPECT_LT(label.anchoredPosition.y, 200.0f);
    EXPECT_LT(text.color.w, 1.0f);

    Click("BuyButton"); // again, halfway through the rise
    EXPECT_EQ(label.anchoredPosition, glm::vec2(0.0f, -100.0f));
    EXPECT_FLOAT_EQ(text.color.w, 1.0f);
    // One rise and one fade belong to the second press; leftovers from the first would raise the
    // count to 4.
    EXPECT_EQ(TweenSystem::Get().activeCount(), 2u) << "the first press's rise and fade were stopped";
    Frames(30); // 0.5 s
    EXPECT_FLOAT_EQ(label.anchoredPosition.y, 200.0f);
    EXPECT_GT(text.color.w, 0.0f) << "the fade lasts longer than the rise";
    Frames(12); // 0.7 s
    EXPECT_FLOAT_EQ(text.color.w, 0.0f);
    EXPECT_TRUE(Shown("NotEnoughCoins")) << "the label stays, fully transparent";
    EXPECT_EQ(Utils::CashSystem::CashAmount(), 100);
}

// Car 2 is owned but not yet chosen, so its select button shows. Choosing it must update the
// static indices the modes use now and the stored ones that outlive the app.
TEST_F(GarageTest, ChoosingACarHandsItsIndexToTheModesAndLoadsTheGameplayScene) {
    PlayerPrefs::SetString(kOwnership, "1,0,1,0,0,0,0");
    LaunchMenu();
    Garage().SetCarSelectionView(true);
    Browse("RightArrow");
    Browse("RightArrow");
    Click("SelectButton");

    EXPECT_EQ(Garage().currentCarIndex_Selected, 2);
    EXPECT_EQ(StuntModeManager::selectedCar, 2);
    EXPECT_EQ(GameManager::carselected, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedCar", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("lastCarSelectedIndex", -1), 2);
    EXPECT_FALSE(Shown("GarageCanvas"));
    EXPECT_TRUE(Shown("SelectionObjects")) << "the showroom stays until the scene ends";
    EXPECT_EQ(Utils::AdsManager::Instance().interstitialRequests, 1);
    EXPECT_TRUE(Loading().transitionRunning());
    EXPECT_EQ(DesignEvents().back(), Events::value_type("CarSelectBtnPress", 2));
}

// Only the preferences cross a restart. The statics return to 0, so the garage has to find car 5
// through the stored index.
TEST_F(GarageTest, AfterARestartTheGarageReopensOnTheLastChosenCar) {
    PlayerPrefs::SetString(kOwnership, "1,0,0,0,0,1,0");
    LaunchMenu();
    Garage().SetCarSelectionView(true);
    // From car 0 the first press wraps to 6 and the second reaches 5.
    Browse("LeftArrow");
    Browse("LeftArrow");
    Click("SelectButton");
    ASSERT_EQ(StuntModeManager::selectedCar, 5);

    RestartApp();
    EXPECT_EQ(StuntModeManager::selectedCar, 0) << "the statics start afresh with the app";
    EXPECT_EQ(GameManager::carselected, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedCar", -1), 5);
    Garage().SetCarSelectionView(true);
    EXPECT_EQ(Garage().curCarIndex_InView, 5);
    EXPECT_EQ(Garage().currentCarIndex_Selected, 5);
    EXPECT_EQ(ShownCar(), 5);
    EXPECT_TRUE(Garage().allCarsInfo[5].isUnlocked);
}

// Valid indices run from 0 to 6. A stored 9 must be replaced before it is used to index the car
// list, and the log must say so.
TEST_F(GarageTest, AStoredIndexBeyondTheCarsFallsBackToCarZeroWithAnError) {
    PlayerPrefs::SetInt("lastCarSelectedIndex", 9);
    LaunchMenu();
    EXPECT_TRUE(Logged("names no car"));
    Garage().SetCarSelectionView(true);
    EXPECT_EQ(ShownCar(), 0);
}

// Leaving the garage undoes what opening it did, the music included, and must not start a run.
TEST_F(GarageTest, BackClosesTheGarageAndShowsTheMainPanelWithItsMusic) {
    LaunchMenu();
    Find("MainPanel").SetActive(false); // as the menu hides it when it opens the garage
    Garage().SetCarSelectionView(true);
    Click("BackButton");

    EXPECT_FALSE(Shown("SelectionObjects"));
    EXPECT_FALSE(Shown("GarageCanvas"));
    EXPECT_TRUE(Shown("MainPanel"));
    EXPECT_EQ(SoundHandler::instSound->bgAudio->clip()->name(), "Menu");
    EXPECT_EQ(DesignEvents().back(), Events::value_type("CarSelectBackToMainMenu", 0));
    EXPECT_FALSE(Loading().transitionRunning());
}

} // namespace
