#pragma once
// CarSelectionManager: the garage, a view inside the main menu scene. It is a showroom (one
// object per car, of which only the car in view is shown) and a canvas with arrows, the price,
// buy and select buttons, a tag on the chosen car and a back button. The arrows wrap around and
// lock every button for 0.2 s of game time while the next car comes in. A car that isn't owned
// shows its price and a buy button; buying pays from the cash wallet (only when the balance
// covers the price) and stores the ownership list "CarsPurchasedData"; the payment, the list and
// the choice of the bought car are committed to the store as one batch. Choosing an owned car, or
// buying one, hands the car index to the modes (two statics and "SelectedCar"), remembers it as
// "lastCarSelectedIndex" for the next visit and asks the main menu to load the gameplay scene.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/garage/CarsInfo.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

class TypeRegistry;

namespace Varek {

class MainMenu;

class CarSelectionManager : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    CarSelectionManager() : Component(false) {}

    Ref<MainMenu> mm_script;
    /// The root of the showroom objects.
    Ref<GameObject> selectionObjects;
    /// The garage's canvas, shown or hidden as a whole.
    Ref<GameObject> selectionCanvas;
    Ref<GameObject> priceHeader;
    Ref<Text> priceTxt;
    /// The not-enough-coins label; its Text (on it or below it) is faded.
    Ref<RectTransform> notEnoughCoins;
    /// The cars in garage order.
    std::vector<CarsInfo> allCarsInfo;
    Ref<Button> leftArrow;
    Ref<Button> rightArrow;
    Ref<Button> selectCarBtn;
    Ref<Button> buyCarBtn;
    Ref<Button> backBtn;
    /// Marks the car in view as the chosen one.
    Ref<GameObject> carSelectedTag;

    /// The car in view (runtime).
    int curCarIndex_InView = 0;
    /// The chosen car (runtime).
    int currentCarIndex_Selected = 0;
    /// Where the not-enough-coins label sits at start: its anchored position (x, y) and its
    /// local z (runtime).
    glm::vec3 initNECPosition{0.0f};

    /// Opens (true) or closes (false) the garage. Opening leaves the price, tag and buttons as
    /// the last ReenableArrows set them.
    void SetCarSelectionView(bool v);
    /// Shows the previous (left) or next car, wrapping around, and locks the buttons for 0.2 s.
    void ShowCar(bool left);
    /// Shows the price, tag and buttons for the car in view and unlocks the buttons.
    void ReenableArrows();
    /// Buys the car in view when the balance covers its price (and starts the run), otherwise
    /// plays the not-enough-coins feedback.
    void BuyCurrentCar();
    /// Chooses the car in view and asks the main menu to load the gameplay scene.
    void SelectCurrentCar();
    void ReturnToMainMenu();
    /// Reads the stored ownership list into the cars' isUnlocked.
    void LoadCarsSaveData();
    /// Marks a car owned, in the stored list and in allCarsInfo.
    void SaveCarUnlockData(int carIndex);
    /// Shows the object of the car in view and hides every other car.
    void SetSelectedCarInView();

    /// The ownership list read when none is stored: seven cars, only the first one owned.
    static constexpr const char* kDefaultOwnership = "1,0,0,0,0,0,0";

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    // Makes the car in view the chosen one, in the statics and the store.
    void ChooseCarInView();
    // Hides the garage and asks the main menu to load the gameplay scene.
    void StartRun();
    void SetButtonsInteractable(bool interactable);
    void PlayNotEnoughCoins();
    bool HasCar(int index) const { return index >= 0 && index < static_cast<int>(allCarsInfo.size()); }
    static void SetShown(const Ref<GameObject>& object, bool shown);
};

} // namespace Varek
