#pragma once
// VirtualCamera: a place to look from (its Transform's position and yaw) and a zoom. The
// CameraDirector shows one of the active ones: the highest priority, and among equals the one
// activated most recently. Activating means enabling on an active object; each activation counts
// anew, so re-enabling a camera brings it back to the front.

#include "engine/core/Component.h"

class TypeRegistry;

class VirtualCamera : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    VirtualCamera() : Component(false) {}

    /// Higher wins over recency; leave all at 0 for "latest activated wins".
    int priority = 0;
    /// Passed through to the director's outputZoom.
    float zoom = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
