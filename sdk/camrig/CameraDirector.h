#pragma once
// CameraDirector: the "brain" on the main camera. Every LateUpdate it picks the virtual camera to
// show (VirtualCameraRegistry::Best: highest priority, then the most recently activated), and
// writes that camera's position and yaw into `output` (the main camera's Transform; its own when
// unset) and its zoom into outputZoom. When the choice changes (a camera activated, or the shown
// one deactivated so the director falls back to the latest still active) it blends from where the
// output is over blendTime seconds, with ease-in-out; a blend time of 0 cuts. With no active
// camera it leaves the output alone. A render Camera on the output's object shows the zoom: its
// orthographic size as the scene set it, divided by outputZoom (2 shows half as much ground).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsPose.h"

class Transform;
class TypeRegistry;
class VirtualCamera;

class CameraDirector : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// The Transform to drive; empty: this object's own.
    Ref<Transform> output;
    /// Seconds to blend between cameras; 0 cuts.
    float blendTime = 0.0f;
    /// Blends in real time, so they also run while the game is paused.
    bool ignoreTimeScale = false;
    /// The shown camera's zoom (blended), for the renderer.
    float outputZoom = 1.0f;

    /// The camera being shown or blended to, or nullptr.
    VirtualCamera* activeCamera() const;
    bool isBlending() const { return blending_; }

protected:
    void LateUpdate() override;

private:
    void ShowZoom(Transform& out);

    Ref<VirtualCamera> current_;
    PhysicsPose blendFrom_;
    float blendFromZoom_ = 1.0f;
    float unzoomedSize_ = 0.0f; // the output camera's size at zoom 1, read when first driven
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
    bool shownAny_ = false;
};
