/*
 * Turns the children of a container object into a list of levels and switches on the stored one.
 * SetActivites reads the index from PlayerPrefsManager, rebuilds the list and sets the objects;
 * completing, failing and naming then go through CurrentActivity, which uses that copy of the
 * index. NexActivityUnlock writes only to storage. Until the first set-up the list is empty, so
 * those calls find no level.
 */
#include "game/story/ActivityManager.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/shell/PlayerPrefsManager.h"
#include "game/story/Activity.h"
#include "game/story/GameManager.h"

namespace {
StaticState::Registration resetActivityManager{[] { ActivityManager::_Instance = nullptr; }};
}

void ActivityManager::Awake() {
    // The first manager to wake takes the slot; a later one leaves it alone and stays in the
    // scene.
    if (!_Instance) {
        _Instance = this;
    }
}

void ActivityManager::SetActivites() {
    // A level's start delay counts scaled time, so a time scale left at 0 would keep OnInit from
    // firing.
    Time::SetTimeScale(1.0f);
    currentActivity = PlayerPrefsManager::ActivityPref();
    GameObject* container = Activities.Get();
    if (container == nullptr) {
        Log::Error("Story", "ActivityManager has no Activities container");
        return;
    }
    Transform& parent = container->transform();
    if (GameManager* manager = GameManager::Instance.Get()) {
        manager->totalLevels = parent.childCount();
    }
    // Emptied first, so that a repeated set-up does not list the levels twice.
    Activity.clear();
    for (int i = 0; i < parent.childCount(); ++i) {
        Activity.push_back(Ref<GameObject>(parent.GetChild(i).gameObject()));
    }
    // Set-up goes on after the warning, and the loop below then switches every level off. With 5
    // levels the valid indexes are 0 to 4, so a stored 5, as left by unlocking past the last
    // level, ends up here.
    if (currentActivity < 0 || currentActivity >= static_cast<int>(Activity.size())) {
        Log::Warning("Story", "stored level " + std::to_string(currentActivity) + " names none of the " +
                                  std::to_string(Activity.size()) + " levels; none is started");
    }
    for (std::size_t i = 0; i < Activity.size(); ++i) {
        Activity[i]->SetActive(static_cast<int>(i) == currentActivity);
    }
}

void ActivityManager::NexActivityUnlock() {
    // Counts from the stored index, not from currentActivity, so two calls before a set-up move it
    // on by two: 3 becomes 5.
    PlayerPrefsManager::SetActivityPref(PlayerPrefsManager::ActivityPref() + 1);
}

void ActivityManager::NexActivityUnlock(int i) {
    // The index is stored unchecked; SetActivites tests its range when it next runs.
    PlayerPrefsManager::SetActivityPref(i);
}

::Activity* ActivityManager::CurrentActivity() const {
    if (currentActivity < 0 || currentActivity >= static_cast<int>(Activity.size())) {
        return nullptr;
    }
    GameObject* level = Activity[static_cast<std::size_t>(currentActivity)].Get();
    // The leading :: is needed because the member list Activity hides the class of that name. The
    // result is also null when the level's object carries no such component.
    return level != nullptr ? level->GetComponent<::Activity>() : nullptr;
}

std::string ActivityManager::GetCurActivityName() const {
    const ::Activity* activity = CurrentActivity();
    return activity != nullptr ? activity->levelname : std::string();
}

void ActivityManager::CompleteCurrentActivity(float time) {
    if (::Activity* activity = CurrentActivity()) {
        activity->ActivityComplete(time);
    }
}

void ActivityManager::FailCurrentActivity() {
    if (::Activity* activity = CurrentActivity()) {
        activity->ActivityFailed();
    }
}

void ActivityManager::Reflect(TypeRegistry& registry) {
    registry.Add<ActivityManager>("ActivityManager")
        .Field("Activities", &ActivityManager::Activities)
        .ReadOnly("currentActivity", [](const ActivityManager& m) { return m.currentActivity; })
        .ReadOnly("Activity", [](const ActivityManager& m) { return m.Activity; })
        .Operation("SetActivites", &ActivityManager::SetActivites)
        .Operation("Init", &ActivityManager::Init)
        .Operation("NexActivityUnlock",
                   static_cast<void (ActivityManager::*)()>(&ActivityManager::NexActivityUnlock))
        .Operation("NexActivityUnlock",
                   static_cast<void (ActivityManager::*)(int)>(&ActivityManager::NexActivityUnlock))
        .Operation("CompleteCurrentActivity", &ActivityManager::CompleteCurrentActivity)
        .Operation("FailCurrentActivity", &ActivityManager::FailCurrentActivity);
}
