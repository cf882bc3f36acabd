#pragma once
// Registers the vehicle package's components, the spline mover and the camera rig.

class TypeRegistry;

void RegisterVehicleTypes(TypeRegistry& registry);
