/*
 * Keeps the registry's list in step with the component: enabling adds the camera, disabling
 * removes it.
 */
#include "sdk/camrig/VirtualCamera.h"

#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/camrig/VirtualCameraRegistry.h"

void VirtualCamera::OnEnable() {
    Engine::Current().GetService<VirtualCameraRegistry>().Activate(*this);
}

void VirtualCamera::OnDisable() {
    // The lookup may give null, in which case there is no list to leave.
    if (auto* registry = Engine::Current().FindService<VirtualCameraRegistry>()) {
        registry->Deactivate(*this);
    }
}

void VirtualCamera::Reflect(TypeRegistry& registry) {
    registry.Add<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("zoom", &VirtualCamera::zoom);
}
