#include "sdk/vehicle/VehicleTypes.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/camrig/CameraDirector.h"
#include "sdk/camrig/VirtualCamera.h"
#include "sdk/spline/SplineMover.h"
#include "sdk/spline/SplinePath.h"
#include "sdk/vehicle/AICarController.h"
#include "sdk/vehicle/CarController.h"
#include "sdk/vehicle/ChaseCamera.h"
#include "sdk/vehicle/DetectionZone.h"
#include "sdk/vehicle/DrivingControls.h"
#include "sdk/vehicle/PlayerDrivingInput.h"

void RegisterVehicleTypes(TypeRegistry& registry) {
    registry.Add<CarController>("CarController")
        .Field("throttle", &CarController::throttle)
        .Field("brake", &CarController::brake)
        .Field("steer", &CarController::steer)
        .Field("handbrake", &CarController::handbrake)
        .Field("nitro", &CarController::nitro)
        .Field("usePlayerInput", &CarController::usePlayerInput)
        .Field("brakeReverses", &CarController::brakeReverses)
        .Field("maxSpeed", &CarController::maxSpeed)
        .Field("acceleration", &CarController::acceleration)
        .Field("reverseMaxSpeed", &CarController::reverseMaxSpeed)
        .Field("brakeDeceleration", &CarController::brakeDeceleration)
        .Field("coastDeceleration", &CarController::coastDeceleration)
        .Field("handbrakeDeceleration", &CarController::handbrakeDeceleration)
        .Field("steerAngle", &CarController::steerAngle)
        .Field("turnRate", &CarController::turnRate)
        .Field("wheelBase", &CarController::wheelBase)
        .Field("steerResponse", &CarController::steerResponse)
        .Field("grip", &CarController::grip)
        .Field("driftGrip", &CarController::driftGrip)
        .Field("driftSpeed", &CarController::driftSpeed)
        .Field("handbrakeTurnBoost", &CarController::handbrakeTurnBoost)
        .Field("nitroBoost", &CarController::nitroBoost)
        .Field("mass", &CarController::mass)
        .ReadOnly("speed", &CarController::speed)
        .ReadOnly("slipAngle", &CarController::slipAngle)
        .Operation("ReleaseInputs", &CarController::ReleaseInputs);

    registry.Add<AICarController>("AICarController")
        .Field("waypoints", &AICarController::waypoints)
        .Field("targetSpeed", &AICarController::targetSpeed)
        .Field("waypointRadius", &AICarController::waypointRadius)
        .Field("lookahead", &AICarController::lookahead)
        .Field("cornerSpeedFactor", &AICarController::cornerSpeedFactor)
        .Field("plannedDeceleration", &AICarController::plannedDeceleration)
        .ReadOnly("reachedDestination", &AICarController::reachedDestination)
        .ReadOnly("currentWaypoint", &AICarController::currentWaypoint)
        .Operation("RestartRoute", &AICarController::RestartRoute);

    registry.Add<DetectionZone>("DetectionZone")
        .Field("tags", &DetectionZone::tags)
        .Field("radius", &DetectionZone::radius)
        .ReadOnly("targets", [](const DetectionZone& zone) {
            return const_cast<DetectionZone&>(zone).targets(); // pruning destroyed targets is not a change
        });

    registry.Add<ChaseCamera>("ChaseCamera")
        .Field("target", &ChaseCamera::target)
        .Field("height", &ChaseCamera::height)
        .Field("followSharpness", &ChaseCamera::followSharpness)
        .Field("lookAhead", &ChaseCamera::lookAhead)
        .Field("maxLookAhead", &ChaseCamera::maxLookAhead)
        .Field("followYaw", &ChaseCamera::followYaw)
        .Field("yawSharpness", &ChaseCamera::yawSharpness)
        .Operation("SnapToTarget", &ChaseCamera::SnapToTarget);

    registry.Add<DrivingControls>("DrivingControls")
        .Operation("PressThrottle", &DrivingControls::PressThrottle)
        .Operation("PressBrake", &DrivingControls::PressBrake)
        .Operation("PressLeft", &DrivingControls::PressLeft)
        .Operation("PressRight", &DrivingControls::PressRight)
        .Operation("PressHandbrake", &DrivingControls::PressHandbrake)
        .Operation("PressNitro", &DrivingControls::PressNitro)
        .Operation("ReleaseAll", &DrivingControls::ReleaseAll);

    registry.Add<PlayerDrivingInput>("PlayerDrivingInput", "")
        .Static("throttle", &PlayerDrivingInput::throttle)
        .Static("steer", &PlayerDrivingInput::steer)
        .Static("brake", &PlayerDrivingInput::brake)
        .Static("handbrake", &PlayerDrivingInput::handbrake)
        .Static("nitro", &PlayerDrivingInput::nitro);

    registry.Add<SplinePath>("SplinePath")
        .Field("points", &SplinePath::points)
        .Field("closed", &SplinePath::closed)
        .Field("smooth", &SplinePath::smooth)
        .Field("samplesPerSegment", &SplinePath::samplesPerSegment);
    registry.Add<SplineMover>("SplineMover")
        .Field("path", &SplineMover::path)
        .Field("speed", &SplineMover::speed)
        .Field("distance", &SplineMover::distance)
        .Field("loop", &SplineMover::loop)
        .Field("faceAlongPath", &SplineMover::faceAlongPath)
        .ReadOnly("isPaused", &SplineMover::isPaused)
        .Operation("Pause", &SplineMover::Pause)
        .Operation("Resume", &SplineMover::Resume);

    registry.Add<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("zoom", &VirtualCamera::zoom);
    registry.Add<CameraDirector>("CameraDirector")
        .Field("output", &CameraDirector::output)
        .Field("blendTime", &CameraDirector::blendTime)
        .Field("ignoreTimeScale", &CameraDirector::ignoreTimeScale)
        .ReadOnly("outputZoom", [](const CameraDirector& director) { return director.outputZoom; })
        .ReadOnly("activeCamera",
                  [](const CameraDirector& director) { return Ref<VirtualCamera>(director.activeCamera()); });
}
