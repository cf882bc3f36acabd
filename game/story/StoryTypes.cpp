/*
 * Hands one type registry to the Reflect functions of the story components listed here, one after
 * another. Those functions hold the details: MyTimer's, for example, adds the type under a string
 * name together with its fields and operations. This code therefore needs to know only the class
 * names, and a change to a component's fields is made in that component's own Reflect.
 */
#include "game/story/StoryTypes.h"

#include "game/story/Activity.h"
#include "game/story/Activity1.h"
#include "game/story/ActivityManager.h"
#include "game/story/AutopilotGoal.h"
#include "game/story/CarInstructionPane.h"
#include "game/story/CarTriggerEnter.h"
#include "game/story/CarTriggerEnter1.h"
#include "game/story/DistanceTracker.h"
#include "game/story/DrivingInputWatch.h"
#include "game/story/GameManager.h"
#include "game/story/ModelsAnimator.h"
#include "game/story/MyTimer.h"
#include "game/story/RotateHeli.h"
#include "game/story/SandParticle.h"
#include "game/story/SelectedCarCamera.h"
#include "game/story/SkipBranch.h"
#include "game/story/StoryAutopilotRoute.h"
#include "game/story/StoryRaceStart.h"
#include "game/story/TSP_WindController.h"
#include "game/story/Texture_Switch.h"
#include "game/story/TriggerEvent.h"
#include "game/story/WalkingController.h"

// A component added to this list needs its header included above as well as its call here. The
// registry is filled in place through the reference, and nothing is returned or kept.
void RegisterStoryTypes(TypeRegistry& registry) {
    Activity1::Reflect(registry);
    Activity::Reflect(registry);
    ActivityManager::Reflect(registry);
    AutopilotGoal::Reflect(registry);
    GameManager::Reflect(registry);
    ModelsAnimator::Reflect(registry);
    SkipBranch::Reflect(registry);
    StoryAutopilotRoute::Reflect(registry);
    StoryRaceStart::Reflect(registry);
    SelectedCarCamera::Reflect(registry);
    WalkingController::Reflect(registry);
    CarTriggerEnter::Reflect(registry);
    CarTriggerEnter1::Reflect(registry);
    TriggerEvent::Reflect(registry);
    DistanceTracker::Reflect(registry);
    DrivingInputWatch::Reflect(registry);
    MyTimer::Reflect(registry);
    CarInstructionPane::Reflect(registry);
    Texture_Switch::Reflect(registry);
    TSP_WindController::Reflect(registry);
    RotateHeli::Reflect(registry);
    SandParticle::Reflect(registry);
}
