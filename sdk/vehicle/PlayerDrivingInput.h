#pragma once

class TypeRegistry;
// PlayerDrivingInput: the player's driving input, shared by everything that produces it (keyboard,
// gamepad, on-screen DrivingControls, the scenario runner's `drive` command) and read by the car
// whose CarController has usePlayerInput set. While the player is on foot (onFoot, held by the
// on-foot character's controller) the input walks the character and no car reads it. Static state,
// reset with every new engine.

class PlayerDrivingInput {
public:
    static void Reflect(TypeRegistry& registry);

    static float throttle; // -1 (reverse) .. 1
    static float steer;    // -1 (left) .. 1 (right)
    static float brake;    // 0 .. 1
    static bool handbrake;
    static bool nitro;
    /// The player walks: cars with usePlayerInput read their inputs as at rest.
    static bool onFoot;

    /// Everything back to rest (no pedal, no steering, in the car).
    static void Reset();
};
