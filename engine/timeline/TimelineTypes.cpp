/*
 * Installs the timeline name lookup, then registers PlayableDirector's reflected type.
 */
#include "engine/timeline/TimelineTypes.h"

#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineLibrary.h"

void RegisterTimelineTypes(TypeRegistry& registry) {
    TimelineLibrary::InstallAssetLookup();
    PlayableDirector::Reflect(registry);
}
