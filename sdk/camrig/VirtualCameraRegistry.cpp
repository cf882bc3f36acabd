/*
 * Keeps active cameras in activation order and picks one by a single pass over them.
 */
#include "sdk/camrig/VirtualCameraRegistry.h"

#include "sdk/camrig/VirtualCamera.h"

#include <algorithm>

void VirtualCameraRegistry::Activate(VirtualCamera& camera) {
    // Removing first keeps one entry per camera and moves a repeated activation to the end.
    Deactivate(camera);
    active_.push_back(&camera);
}

void VirtualCameraRegistry::Deactivate(VirtualCamera& camera) {
    std::erase(active_, &camera);
}

VirtualCamera* VirtualCameraRegistry::Best() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : active_) {
        if (camera->IsDestroyed()) {
            continue;
        }
        // With priorities 0, 5, 5 the third wins.
        if (best == nullptr || camera->priority >= best->priority) {
            best = camera; // later in the list: activated more recently
        }
    }
    return best;
}
