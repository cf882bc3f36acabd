#pragma once
// Registers the vehicle package's components, the spline mover and the camera rig.
// Each type's fields and operations sit in its own Reflect; this list only fixes the order.

class TypeRegistry;

void RegisterVehicleTypes(TypeRegistry& registry);
