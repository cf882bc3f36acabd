/*
 * Hands one registry to the Reflect function of each driving, spline and camera type, so a single
 * call registers the lot.
 */
#include "sdk/vehicle/VehicleTypes.h"

#include "sdk/camrig/CameraDirector.h"
#include "sdk/camrig/VirtualCamera.h"
#include "sdk/spline/RoadRibbon.h"
#include "sdk/spline/SplineMover.h"
#include "sdk/spline/SplinePath.h"
#include "sdk/vehicle/AICarController.h"
#include "sdk/vehicle/BrakeLight.h"
#include "sdk/vehicle/CarAudio.h"
#include "sdk/vehicle/CarController.h"
#include "sdk/vehicle/ChaseCamera.h"
#include "sdk/vehicle/DetectionZone.h"
#include "sdk/vehicle/DrivingControls.h"
#include "sdk/vehicle/PlayerDrivingInput.h"
#include "sdk/vehicle/SteeringLink.h"

// A new type needs both its include and a line here; having a Reflect function of its own does not
// get it called.
void RegisterVehicleTypes(TypeRegistry& registry) {
    CarController::Reflect(registry);
    AICarController::Reflect(registry);
    CarAudio::Reflect(registry);
    SteeringLink::Reflect(registry);
    BrakeLight::Reflect(registry);
    DetectionZone::Reflect(registry);
    ChaseCamera::Reflect(registry);
    DrivingControls::Reflect(registry);
    // This one contributes static values only, with no per-object fields.
    PlayerDrivingInput::Reflect(registry);
    SplinePath::Reflect(registry);
    SplineMover::Reflect(registry);
    RoadRibbon::Reflect(registry);
    VirtualCamera::Reflect(registry);
    CameraDirector::Reflect(registry);
}
