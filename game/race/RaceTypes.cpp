#include "game/race/RaceTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/race/SlowMotionGame.h"
#include "game/race/StuntCheckPoint.h"
#include "game/race/StuntCoin.h"
#include "game/race/StuntDestination.h"
#include "game/race/StuntModeManager.h"
#include "game/shell/LoadingScript.h"
#include "sdk/vehicle/AICarController.h"
#include "sdk/vehicle/CarController.h"

using namespace Varek;

void RegisterRaceTypes(TypeRegistry& registry) {
    using S = StuntModeManager;
    registry.Add<S>("StuntModeManager")
        .Static("selectedCar", &S::selectedCar)
        .Static("instance", &S::instance)
        .ReadOnly("currentSelectedCar", &S::currentSelectedCar)
        .ReadOnly("currentCarController", &S::currentCarController)
        .Field("aiCar", &S::aiCar)
        .Field("drivingControlsCanvas", &S::drivingControlsCanvas)
        .Field("carCamera", &S::carCamera)
        .Field("introCamBrain", &S::introCamBrain)
        .Field("introCamSequences", &S::introCamSequences)
        .Field("carsToUse", &S::carsToUse)
        .Field("carsSpawnPoints", &S::carsSpawnPoints)
        .Field("timerTxt", &S::timerTxt)
        .Field("checkPointsTxt", &S::checkPointsTxt)
        .Field("earnedCoinsAmountTxt", &S::earnedCoinsAmountTxt)
        .Field("reward2xBtn", &S::reward2xBtn)
        .ReadOnly("coinsCollected", &S::coinsCollected)
        .Field("gameEndTrigger", &S::gameEndTrigger)
        .Field("checkPoints", &S::checkPoints)
        .ReadOnly("nextCheckPoint", &S::nextCheckPoint)
        .Field("pausePanel", &S::pausePanel)
        .Field("levelcompletePanel", &S::levelcompletePanel)
        .Field("levelFailPanel", &S::levelFailPanel)
        .Field("newModeArivalScreen", &S::newModeArivalScreen)
        .Field("loadingPanel", &S::loadingPanel)
        .Field("screen321", &S::screen321)
        .Field("text321", &S::text321)
        .Field("winLossScreen", &S::winLossScreen)
        .Field("winLossText", &S::winLossText)
        .ReadOnly("startTime", &S::startTime)
        .ReadOnly("levelfinish", &S::levelfinish)
        .ReadOnly("aiWon", &S::aiWon)
        .ReadOnly("t", &S::t)
        .ReadOnly("maxTime", &S::maxTime)
        .ReadOnly("timeGiven", &S::timeGiven)
        .Operation("CheckPointCollected", &S::CheckPointCollected)
        .Operation("CoinCollected", &S::CoinCollected)
        .Operation("ReachedDestination", &S::ReachedDestination)
        .Operation("RespawnCurrentCar", &S::RespawnCurrentCar)
        .Operation("Pause", &S::Pause)
        .Operation("Resume", &S::Resume)
        .Operation("Restart", &S::Restart)
        .Operation("Next", &S::Next)
        .Operation("Menu", &S::Menu)
        .Operation("Reward2xPressed", &S::Reward2xPressed)
        .Operation("WatchADTODoubleReward", &S::WatchADTODoubleReward);

    registry.Add<StuntCheckPoint>("StuntCheckPoint").Field("manager", &StuntCheckPoint::manager);
    registry.Add<StuntCoin>("StuntCoin").Field("manager", &StuntCoin::manager);
    registry.Add<StuntDestination>("StuntDestination").Field("manager", &StuntDestination::manager);
    registry.Add<SlowMotionGame>("SlowMotionGame");
}
