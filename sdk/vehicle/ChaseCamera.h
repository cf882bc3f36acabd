#pragma once
// ChaseCamera: keeps its own object above a moving target (a car), smoothly. Each LateUpdate the
// camera eases towards the target's position plus a look-ahead along the target's velocity (it
// grows with speed, up to maxLookAhead), with exponential smoothing in scaled time, so it freezes
// when the game is paused. It writes only its own Transform: position (at `height`) and, with
// followYaw, the yaw (keeping any downward pitch). The renderer's camera reads that Transform.

#include "engine/core/Component.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <glm/vec3.hpp>

class Rigidbody;
class Transform;
class TypeRegistry;

class ChaseCamera : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    Ref<Transform> target;
    /// World Y of the camera.
    float height = 40.0f;
    /// 1/s: how quickly the camera closes the distance to where it should be.
    float followSharpness = 5.0f;
    /// Seconds of the target's velocity to look ahead by.
    float lookAhead = 0.5f;
    /// Metres, the most the view leads the target.
    float maxLookAhead = 20.0f;
    /// Turns with the target (otherwise north stays up).
    bool followYaw = false;
    /// 1/s, for followYaw.
    float yawSharpness = 3.0f;

    /// Jumps straight to the target (after a teleport or a scene start).
    void SnapToTarget();
    /// Where the camera is heading for now (target plus look-ahead), at `height`.
    glm::vec3 DesiredPosition() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    /// The target's body (the nearest Rigidbody from it up), or nullptr.
    const Rigidbody* BodyOf(const Transform& followed) const;

    // A body on the target's own object, kept while that object's components read as when it
    // was found: one is only ever added at the end, so the count and the last one's handle show
    // any change.
    struct KeptBody {
        ObjectHandle object;
        std::size_t components = 0;
        ObjectHandle last;
        Ref<Rigidbody> body;
    };
    mutable KeptBody kept_;
};
