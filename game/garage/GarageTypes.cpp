#include "game/garage/GarageTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/garage/CarSelectionManager.h"
#include "game/shell/MainMenu.h"
#include "game/story/GameManager.h"

using namespace Varek;

void RegisterGarageTypes(TypeRegistry& registry) {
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

    registry.Add<GameManager>("GameManager").Static("carselected", &GameManager::carselected);
}
