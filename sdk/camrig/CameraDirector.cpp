/*
 * Drives the output Transform from whichever virtual camera the registry ranks best. Each
 * LateUpdate compares that choice with the current one, starts or skips a blend, then writes the
 * pose and zoom and hands the zoom to the render Camera.
 */
#include "sdk/camrig/CameraDirector.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "sdk/camrig/VirtualCamera.h"
#include "sdk/camrig/VirtualCameraRegistry.h"

#include <algorithm>

VirtualCamera* CameraDirector::activeCamera() const {
    return current_.Get();
}

void CameraDirector::LateUpdate() {
    VirtualCamera* best = Engine::Current().GetService<VirtualCameraRegistry>().Best();
    if (best == nullptr) {
        // shownAny_ stays set here, so the next camera to appear can still blend.
        current_.Reset();
        blending_ = false;
        return;
    }
    Transform& out = output ? *output : transform();
    if (best != current_.Get()) {
        // The first camera ever shown is cut to; later changes blend from wherever the output is.
        blending_ = blendTime > 0.0f && shownAny_;
        shownAny_ = true;
        // Starting from the output's present pose keeps a change in mid-blend from jumping.
        blendFrom_ = PhysicsPose{out.position(), PhysicsPose::YawOf(out.rotation())};
        blendFromZoom_ = outputZoom;
        blendElapsed_ = 0.0f;
        current_ = best;
    }
    // Read anew each frame, so a blend ends on a moving camera's latest pose.
    PhysicsPose pose{best->transform().position(), PhysicsPose::YawOf(best->transform().rotation())};
    float zoom = best->zoom;
    if (blending_) {
        blendElapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        const float t = std::clamp(blendElapsed_ / blendTime, 0.0f, 1.0f);
        // Smoothstep: t = 0.25 gives about 0.16 and t = 0.5 gives 0.5, with no speed at either
        // end.
        const float eased = t * t * (3.0f - 2.0f * t);
        pose = PhysicsPose::Lerp(blendFrom_, pose, eased);
        zoom = blendFromZoom_ + (zoom - blendFromZoom_) * eased;
        blending_ = t < 1.0f;
    }
    out.SetPosition(pose.position);
    out.SetRotation(PhysicsPose::WithYaw(out.rotation(), pose.yaw));
    outputZoom = zoom;
    ShowZoom(out);
}

void CameraDirector::ShowZoom(Transform& out) {
    Camera* camera = out.gameObject().GetComponent<Camera>();
    if (camera == nullptr) {
        return;
    }
    if (unzoomedSize_ <= 0.0f) {
        // Read once, because the size is overwritten below. With size 10 and zoom 2 each frame
        // shows 5; reading it back would halve it again every frame.
        unzoomedSize_ = camera->orthographicSize;
    }
    constexpr float kNearestZoom = 0.01f; // a zero or negative zoom from data shows the widest view
    camera->orthographicSize = unzoomedSize_ / std::max(outputZoom, kNearestZoom);
}

void CameraDirector::Reflect(TypeRegistry& registry) {
    registry.Add<CameraDirector>("CameraDirector")
        .Field("output", &CameraDirector::output)
        .Field("blendTime", &CameraDirector::blendTime)
        .Field("ignoreTimeScale", &CameraDirector::ignoreTimeScale)
        .ReadOnly("outputZoom", [](const CameraDirector& director) { return director.outputZoom; })
        .ReadOnly("activeCamera",
                  [](const CameraDirector& director) { return Ref<VirtualCamera>(director.activeCamera()); });
}
