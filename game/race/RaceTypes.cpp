/*
 * Adds the race components to one type registry by calling each class's own Reflect in a fixed
 * sequence. The list reaches beyond the stunt race: the timed mode's manager, the police siren and
 * others are registered here too.
 */
#include "game/race/RaceTypes.h"

#include "game/race/AutoRotate.h"
#include "game/race/CheckpointArrow.h"
#include "game/race/CountdownPulse.h"
#include "game/race/FinishTrigger.h"
#include "game/race/LevelManager.h"
#include "game/race/LightbarDemo.h"
#include "game/race/NewModeGameManager.h"
#include "game/race/PoliceSirenController.h"
#include "game/race/SlowMotionGame.h"
#include "game/race/Speedometer.h"
#include "game/race/StuntAutopilotRoute.h"
#include "game/race/StuntCheckPoint.h"
#include "game/race/StuntCoin.h"
#include "game/race/StuntDestination.h"
#include "game/race/StuntModeManager.h"
#include "game/race/TimeAttack.h"
#include "game/race/TimedAutopilotRoute.h"
#include "game/race/TimerScript.h"
#include "game/race/TrafficController.h"

using namespace Varek;

// A new race component needs its header included above and a Reflect call here. Some of these
// classes live in namespace Varek and some in the global one; the using directive lets both be
// named alike.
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
    NewModeGameManager::Reflect(registry);
    LevelManager::Reflect(registry);
    TimerScript::Reflect(registry);
    FinishTrigger::Reflect(registry);
    TimedAutopilotRoute::Reflect(registry);
    TrafficController::Reflect(registry);
    AutoRotate::Reflect(registry);
    PoliceSirenController::Reflect(registry);
    LightbarDemo::Reflect(registry);
    TimeAttack::Reflect(registry);
}
