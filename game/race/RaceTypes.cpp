#include "game/race/RaceTypes.h"

#include "game/race/CheckpointArrow.h"
#include "game/race/CountdownPulse.h"
#include "game/race/SlowMotionGame.h"
#include "game/race/Speedometer.h"
#include "game/race/StuntAutopilotRoute.h"
#include "game/race/StuntCheckPoint.h"
#include "game/race/StuntCoin.h"
#include "game/race/StuntDestination.h"
#include "game/race/StuntModeManager.h"

using namespace Varek;

void RegisterRaceTypes(TypeRegistry& registry) {
    StuntModeManager::Reflect(registry);
    StuntCheckPoint::Reflect(registry);
    StuntCoin::Reflect(registry);
    StuntDestination::Reflect(registry);
    SlowMotionGame::Reflect(registry);
    StuntAutopilotRoute::Reflect(registry);
    CheckpointArrow::Reflect(registry);
    Speedometer::Reflect(registry);
    CountdownPulse::Reflect(registry);
}
