/*
 * Runs the garage on two indices, the car in view and the chosen car, over one list whose owned
 * flags mirror a comma-separated preference string. Start reads that string before it accepts the
 * stored choice; the arrows move only the view index; buying or selecting copies the view index
 * into the chosen one, the race statics and the preferences, and then asks the menu to load
 * gameplay. ShowCar and ReenableArrows work as a pair: the first hides price and tag and locks
 * four buttons, the second, invoked shortly afterwards, fills them in for the new car and unlocks
 * them.
 */
#include "game/garage/CarSelectionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlatformService.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceBatch.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/analytics/GAScript.h"
#include "game/garage/CarsInfo.h"
#include "game/race/StuntModeManager.h"
#include "game/shell/CashSystem.h"
#include "game/shell/MainMenu.h"
#include "game/shell/SharedPref.h"
#include "game/shell/SoundHandler.h"
#include "game/story/GameManager.h"
#include "sdk/tween/Tween.h"

#include <string_view>

namespace Varek {

namespace {

constexpr double kArrowLockSeconds = 0.2;
constexpr float kNotEnoughCoinsRise = 300.0f;
constexpr float kNotEnoughCoinsRiseSeconds = 0.5f;
constexpr float kNotEnoughCoinsFadeSeconds = 0.7f;

// The stored list is split at every ",", empty entries included, so that joining the entries
// again gives back the same text.
std::vector<std::string> SplitEntries(const std::string& list) {
    std::vector<std::string> entries;
    std::size_t begin = 0;
    for (std::size_t comma = list.find(','); comma != std::string::npos; comma = list.find(',', begin)) {
        entries.push_back(list.substr(begin, comma - begin));
        begin = comma + 1;
    }
    // The text after the last comma is an entry of its own, so "1,0,1" gives three entries and a
    // list without a comma gives one; the result is never an empty vector.
    entries.push_back(list.substr(begin));
    return entries;
}

// Only the outer ends of the joined text are trimmed. Spaces around an inner comma stay, so " 1, 0
// " is stored as "1, 0".
std::string JoinAndTrim(const std::vector<std::string>& entries) {
    std::string joined;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            joined += ',';
        }
        joined += entries[i];
    }
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const std::size_t first = joined.find_first_not_of(kSpace);
    // Text made of whitespace alone has no first character to keep, and substr would throw if it
    // were given npos as its start.
    if (first == std::string::npos) {
        return {};
    }
    // The length counts both end characters: for " 1,0 " first is 1 and the last kept character is
    // at 3, so 3 characters are taken.
    return joined.substr(first, joined.find_last_not_of(kSpace) - first + 1);
}

void SendDesignEvent(std::string name, int value) {
    GAScript::Instance().SendEvent(std::move(name), static_cast<float>(value));
}

// Button listeners hold the garage by Ref, so a button that outlives it calls nothing.
template <class Action>
void Connect(const Ref<Button>& button, const char* fieldName, Action action) {
    // A button left unset costs only its own function; the warning names the field and the
    // remaining buttons are still connected.
    if (Button* target = button.Get()) {
        target->onClick.AddListener(std::move(action));
    } else {
        Log::Warning("Garage",
                     std::string(fieldName) + " is not set; that button of the garage does nothing");
    }
}

} // namespace

void CarSelectionManager::Awake() {
    const Ref<CarSelectionManager> self(this);
    Connect(leftArrow, "leftArrow", [self] {
        if (self) {
            self->ShowCar(true);
        }
    });
    Connect(rightArrow, "rightArrow", [self] {
        if (self) {
            self->ShowCar(false);
        }
    });
    Connect(buyCarBtn, "buyCarBtn", [self] {
        if (self) {
            self->BuyCurrentCar();
        }
    });
    Connect(selectCarBtn, "selectCarBtn", [self] {
        if (self) {
            self->SelectCurrentCar();
            // The event is sent after SelectCurrentCar so that it carries the index just chosen
            // and not the previous choice.
            SendDesignEvent("CarSelectBtnPress", self->currentCarIndex_Selected);
        }
    });
    Connect(backBtn, "backBtn", [self] {
        if (self) {
            self->ReturnToMainMenu();
        }
    });
}

// The garage begins closed whenever it is enabled. Closing doesn't touch the car list, so this
// needs nothing that Start sets up.
void CarSelectionManager::OnEnable() {
    SetCarSelectionView(false);
}

void CarSelectionManager::Start() {
    // The resting place is taken before the feedback has moved the label. PlayNotEnoughCoins
    // returns to it on each press; without it, repeated presses would start from wherever the last
    // rise had got to.
    if (const RectTransform* label = notEnoughCoins.Get()) {
        initNECPosition = {label->anchoredPosition.x, label->anchoredPosition.y,
                           label->transform().localPosition().z};
    }
    // This has to come before the stored choice is checked, because the check below reads the
    // isUnlocked flags that this call fills in.
    LoadCarsSaveData();
    int last = PlayerPrefs::GetInt(SharedPref::lastCarSelectedIndex, 0);
    if (!HasCar(last)) {
        Log::Error("Garage", "the stored " + SharedPref::lastCarSelectedIndex + " " + std::to_string(last) +
                                 " names no car of the garage's " + std::to_string(allCarsInfo.size()) +
                                 "; starting on car 0");
        last = 0;
    } else if (last != 0 && !allCarsInfo[static_cast<std::size_t>(last)].isUnlocked) {
        // Opening on it would offer its select button, and so a car that was never bought.
        Log::Warning("Garage", "the stored " + SharedPref::lastCarSelectedIndex + " " + std::to_string(last) +
                                   " names a car the player does not own; starting on car 0");
        last = 0;
    }
    // View and choice start out equal, so the first opening shows the chosen car. With an empty
    // list both are 0, an index that HasCar rejects wherever it is checked.
    curCarIndex_InView = currentCarIndex_Selected = last;
}

// The index in view isn't reset here, so a garage that is closed and opened again shows the car
// the player last browsed to, which need not be the chosen one.
void CarSelectionManager::SetCarSelectionView(bool v) {
    SetShown(selectionObjects, v);
    SetShown(selectionCanvas, v);
    if (v) {
        SetSelectedCarInView();
        if (SoundHandler* sound = SoundHandler::instSound.Get()) {
            sound->PlayCarSelectionSound();
        }
    }
}

void CarSelectionManager::ShowCar(bool left) {
    if (allCarsInfo.empty()) {
        Log::Error("Garage", "the garage has no cars (allCarsInfo is empty)");
        return;
    }
    SetButtonsInteractable(false);
    SetShown(priceHeader, false);
    SetShown(carSelectedTag, false);
    // Only the outgoing and the incoming car are switched here. That keeps one car visible as long
    // as SetSelectedCarInView has put the showroom in order on opening.
    if (HasCar(curCarIndex_InView)) {
        SetShown(allCarsInfo[static_cast<std::size_t>(curCarIndex_InView)].carObj, false);
    }
    const int last = static_cast<int>(allCarsInfo.size()) - 1;
    // One step past either end lands on the other end. With seven cars, left from 0 gives -1 and
    // then 6, and right from 6 gives 7 and then 0.
    curCarIndex_InView += left ? -1 : 1;
    if (curCarIndex_InView < 0) {
        curCarIndex_InView = last;
    } else if (curCarIndex_InView > last) {
        curCarIndex_InView = 0;
    }
    if (GameObject* car = allCarsInfo[static_cast<std::size_t>(curCarIndex_InView)].carObj.Get()) {
        // The car's local height is set to 0 before it is activated, so it never appears at
        // another height; x and z keep their values.
        const glm::vec3 lowered = car->transform().localPosition();
        car->transform().SetLocalPosition({lowered.x, 0.0f, lowered.z});
        car->SetActive(true);
    }
    // The method is named by a string, so renaming ReenableArrows means changing this text too. If
    // the call never came, the arrows, select and buy buttons would stay locked.
    Invoke("ReenableArrows", kArrowLockSeconds);
    SendDesignEvent(left ? "CarSelectLeftBtnPress" : "CarSelectRightBtnPress", 0);
}

void CarSelectionManager::ReenableArrows() {
    if (HasCar(curCarIndex_InView)) {
        const CarsInfo& car = allCarsInfo[static_cast<std::size_t>(curCarIndex_InView)];
        const bool owned = car.isUnlocked;
        // The tag needs both conditions: index 0 can be the chosen car by fallback even when the
        // stored list doesn't mark it as owned.
        SetShown(carSelectedTag, owned && curCarIndex_InView == currentCarIndex_Selected);
        if (Button* select = selectCarBtn.Get()) {
            select->gameObject().SetActive(owned);
        }
        if (Text* price = priceTxt.Get()) {
            price->SetText(std::to_string(car.unlockPrice));
        }
        // Price and buy button are the exact opposite of the select button, so a car offers either
        // buying or selecting. SelectCurrentCar relies on this, as it doesn't check ownership
        // itself.
        SetShown(priceHeader, !owned);
        if (Button* buy = buyCarBtn.Get()) {
            buy->gameObject().SetActive(!owned);
        }
    }
    // Unlocking stands outside the index check, so the buttons come back even when the index in
    // view names no car.
    SetButtonsInteractable(true);
}

void CarSelectionManager::BuyCurrentCar() {
    if (!HasCar(curCarIndex_InView)) {
        Log::Error("Garage", "cannot buy car " + std::to_string(curCarIndex_InView) + ": the garage has " +
                                 std::to_string(allCarsInfo.size()) + " cars");
        return;
    }
    const int carIndex = curCarIndex_InView;
    const int price = allCarsInfo[static_cast<std::size_t>(carIndex)].unlockPrice;
    int value = 0;
    // A balance equal to the price is enough: 500 in cash buys a car priced 500, while 499 plays
    // the feedback and changes nothing.
    if (Utils::CashSystem::CashAmount() < price) {
        PlayNotEnoughCoins();
    } else {
        {
            // Paying, owning and choosing are one commit: a kill never leaves the car paid but not owned.
            const PreferenceBatch purchase(PlatformService::Get().prefs());
            // The inner braces end the batch before StartRun, so the gameplay scene is requested
            // only once payment, ownership and choice have been handed over together.
            Utils::CashSystem::DuductCash(price);
            SaveCarUnlockData(carIndex);
            ChooseCarInView();
        }
        StartRun();
        value = 1;
    }
    // The event is sent for both outcomes, with the value telling them apart: 1 for a purchase, 0
    // for too little cash.
    SendDesignEvent("BuyCar_" + std::to_string(carIndex) + "_Press", value);
}

void CarSelectionManager::SelectCurrentCar() {
    ChooseCarInView();
    StartRun();
}

// Ownership isn't checked here. The callers provide it: BuyCurrentCar marks the car as owned
// first, and the select button is shown only for an owned car.
void CarSelectionManager::ChooseCarInView() {
    currentCarIndex_Selected = curCarIndex_InView;
    StuntModeManager::selectedCar = GameManager::carselected = currentCarIndex_Selected;
    // Two keys receive the same index. Start reads lastCarSelectedIndex back to reopen on this
    // car; "SelectedCar" isn't read by the garage.
    PlayerPrefs::SetInt("SelectedCar", currentCarIndex_Selected);
    PlayerPrefs::SetInt(SharedPref::lastCarSelectedIndex, currentCarIndex_Selected);
}

void CarSelectionManager::StartRun() {
    // Only the canvas is hidden; the showroom objects stay as they are while the gameplay scene is
    // being requested.
    SetShown(selectionCanvas, false);
    if (MainMenu* menu = mm_script.Get()) {
        menu->LoadGamePlay();
    } else {
        Log::Error("Garage", "mm_script (the main menu) is not set; the gameplay scene cannot be loaded");
    }
}

void CarSelectionManager::ReturnToMainMenu() {
    SetCarSelectionView(false);
    if (MainMenu* menu = mm_script.Get()) {
        menu->EnableMainMenu();
    } else {
        Log::Error("Garage", "mm_script (the main menu) is not set; the main panel cannot be shown again");
    }
    SendDesignEvent("CarSelectBackToMainMenu", 0);
}

// Every flag is overwritten, so an isUnlocked value set in the scene doesn't survive this call.
// Only an entry that is exactly "1" counts as owned: "1,0,1" with seven cars gives cars 0 and 2,
// and cars 3 to 6 count as not owned. Entries beyond the last car are ignored.
void CarSelectionManager::LoadCarsSaveData() {
    const std::vector<std::string> entries =
        SplitEntries(PlayerPrefs::GetString(SharedPref::CarsPurchasedData, kDefaultOwnership));
    for (std::size_t j = 0; j < allCarsInfo.size(); ++j) {
        allCarsInfo[j].isUnlocked = j < entries.size() && entries[j] == "1";
    }
    if (entries.size() < allCarsInfo.size()) {
        Log::Warning("Garage", "the stored " + SharedPref::CarsPurchasedData + " has " +
                                   std::to_string(entries.size()) + " entries for " +
                                   std::to_string(allCarsInfo.size()) +
                                   " cars; the cars beyond it count as not owned");
    }
}

void CarSelectionManager::SaveCarUnlockData(int carIndex) {
    // A negative index must stop here, since the casts to size_t below would turn it into a huge
    // position.
    if (!HasCar(carIndex)) {
        Log::Error("Garage", "cannot store car " + std::to_string(carIndex) + " as owned: the garage has " +
                                 std::to_string(allCarsInfo.size()) + " cars");
        return;
    }
    // The stored list is read again and edited instead of being rebuilt from the flags, so entries
    // beyond the garage's cars are kept. Buying car 3 with "1,0" stored grows the list to
    // "1,0,0,0" and writes back "1,0,0,1".
    std::vector<std::string> entries =
        SplitEntries(PlayerPrefs::GetString(SharedPref::CarsPurchasedData, kDefaultOwnership));
    // A list stored shorter than the garage grows with not-owned entries up to the bought car.
    if (static_cast<std::size_t>(carIndex) >= entries.size()) {
        entries.resize(static_cast<std::size_t>(carIndex) + 1, "0");
    }
    entries[static_cast<std::size_t>(carIndex)] = "1";
    allCarsInfo[static_cast<std::size_t>(carIndex)].isUnlocked = true;
    const std::string stored = JoinAndTrim(entries);
    PlayerPrefs::SetString(SharedPref::CarsPurchasedData, stored);
    Log::Error("Garage", stored);
}

void CarSelectionManager::SetSelectedCarInView() {
    // All cars are visited, not just the one in view, so whatever was left active in the scene is
    // hidden when the garage opens.
    for (std::size_t i = 0; i < allCarsInfo.size(); ++i) {
        SetShown(allCarsInfo[i].carObj, static_cast<int>(i) == curCarIndex_InView);
    }
}

// The back button is left out on purpose of this list's effect: it stays usable during the arrow
// lock, so the player can leave at any moment.
void CarSelectionManager::SetButtonsInteractable(bool interactable) {
    for (const Ref<Button>* button : {&leftArrow, &rightArrow, &selectCarBtn, &buyCarBtn}) {
        if (Button* target = button->Get()) {
            target->interactable = interactable;
        }
    }
}

// Each press starts the feedback again from the label's first place at full opacity; the label
// stays shown, fully transparent once the fade ends.
void CarSelectionManager::PlayNotEnoughCoins() {
    RectTransform* label = notEnoughCoins.Get();
    if (label == nullptr) {
        Log::Warning("Garage", "notEnoughCoins is not set; no feedback for a purchase without enough cash");
        return;
    }
    label->gameObject().SetActive(true);
    // The running rise is stopped before the position is reset; otherwise it would go on moving
    // the label away from its starting place.
    Tween::Kill(*label);
    label->anchoredPosition = {initNECPosition.x, initNECPosition.y};
    const glm::vec3 labelAt = label->transform().localPosition();
    // The anchored position covers only x and y, so the depth is restored separately, keeping the
    // x and y that the transform reports now.
    label->transform().SetLocalPosition({labelAt.x, labelAt.y, initNECPosition.z});
    // The label rises 300 units in 0.5 s while the text takes 0.7 s to fade, so the last 0.2 s of
    // fading happen at the top.
    Tween::AnchorPosY(*label, initNECPosition.y + kNotEnoughCoinsRise, kNotEnoughCoinsRiseSeconds)
        .SetEase(Ease::OutQuad);
    if (Text* text = label->gameObject().GetComponentInChildren<Text>(true)) {
        // The fade runs on the Text, not on the label's RectTransform, so it needs its own Kill
        // before the opacity is set back to 1.
        Tween::Kill(*text);
        text->color.w = 1.0f;
        Tween::TextFade(*text, 0.0f, kNotEnoughCoinsFadeSeconds);
    }
}

// An unset reference is passed over silently, which lets the callers treat each of the scene's
// objects as optional.
void CarSelectionManager::SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

void CarSelectionManager::Reflect(TypeRegistry& registry) {
    // The record for a single car is described before the component, whose allCarsInfo field is a
    // list of such records.
    registry.Record<CarsInfo>("CarsInfo")
        .Field("carObj", &CarsInfo::carObj)
        .Field("unlockPrice", &CarsInfo::unlockPrice)
        .Field("isUnlocked", &CarsInfo::isUnlocked);
    registry.Add<CarSelectionManager>("CarSelectionManager")
        .Field("mm_script", &CarSelectionManager::mm_script)
        .Field("selectionObjects", &CarSelectionManager::selectionObjects)
        .Field("selectionCanvas", &CarSelectionManager::selectionCanvas)
        .Field("priceHeader", &CarSelectionManager::priceHeader)
        .Field("priceTxt", &CarSelectionManager::priceTxt)
        .Field("notEnoughCoins", &CarSelectionManager::notEnoughCoins)
        .Field("allCarsInfo", &CarSelectionManager::allCarsInfo)
        .Field("leftArrow", &CarSelectionManager::leftArrow)
        .Field("rightArrow", &CarSelectionManager::rightArrow)
        .Field("selectCarBtn", &CarSelectionManager::selectCarBtn)
        .Field("buyCarBtn", &CarSelectionManager::buyCarBtn)
        .Field("backBtn", &CarSelectionManager::backBtn)
        .Field("carSelectedTag", &CarSelectionManager::carSelectedTag)
        .ReadOnly("curCarIndex_InView", &CarSelectionManager::curCarIndex_InView)
        .ReadOnly("currentCarIndex_Selected", &CarSelectionManager::currentCarIndex_Selected)
        .ReadOnly("initNECPosition", &CarSelectionManager::initNECPosition)
        .Operation("SetCarSelectionView", &CarSelectionManager::SetCarSelectionView)
        .Operation("ShowCar", &CarSelectionManager::ShowCar)
        .Operation("ReenableArrows", &CarSelectionManager::ReenableArrows)
        .Operation("BuyCurrentCar", &CarSelectionManager::BuyCurrentCar)
        .Operation("SelectCurrentCar", &CarSelectionManager::SelectCurrentCar)
        .Operation("ReturnToMainMenu", &CarSelectionManager::ReturnToMainMenu)
        .Operation("LoadCarsSaveData", &CarSelectionManager::LoadCarsSaveData)
        .Operation("SaveCarUnlockData", &CarSelectionManager::SaveCarUnlockData)
        .Operation("SetSelectedCarInView", &CarSelectionManager::SetSelectedCarInView);
}

} // namespace Varek
