#include "game/story/StoryTypes.h"

#include "game/story/Activity.h"
#include "game/story/Activity1.h"
#include "game/story/ActivityManager.h"
#include "game/story/GameManager.h"

void RegisterStoryTypes(TypeRegistry& registry) {
    Activity1::Reflect(registry);
    Activity::Reflect(registry);
    ActivityManager::Reflect(registry);
    GameManager::Reflect(registry);
}
