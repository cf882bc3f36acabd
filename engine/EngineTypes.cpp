/*
 * Fills the given registry with the engine's reflected types by calling each module's own
 * registration function in a fixed order, from the core types first to the timeline types last.
 */
#include "engine/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/ui/UiTypes.h"

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    RegisterUiTypes(registry);
    RegisterAudioTypes(registry);
    RegisterAnimTypes(registry);
    RegisterRenderTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterTimelineTypes(registry);
}
