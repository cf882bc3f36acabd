#pragma once
// VirtualCameraRegistry: the active virtual cameras in the order they were activated, so the
// director can pick the latest (or the highest priority) without searching the scene each frame.

#include "engine/core/EngineService.h"

#include <vector>

class Engine;
class VirtualCamera;

class VirtualCameraRegistry final : public EngineService {
public:
    explicit VirtualCameraRegistry(Engine&) { active_.reserve(16); }

    /// Moves the camera to the front (the most recent activation).
    void Activate(VirtualCamera& camera);
    void Deactivate(VirtualCamera& camera);
    /// The camera to show: highest priority, then most recently activated; nullptr if none.
    VirtualCamera* Best() const;
    const std::vector<VirtualCamera*>& active() const { return active_; }

private:
    std::vector<VirtualCamera*> active_; // oldest activation first
};
