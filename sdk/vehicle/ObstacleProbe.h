#pragma once
// ObstacleProbe: how far the way ahead of a car is clear. It casts rays through the physics world
// from the car's nose along its heading, one per lane side by side, and reports the free distance
// of each: it finds the solid fixtures near the lanes with one look at Box2D's tree and casts each
// lane against those, which gives the fractions a world ray cast per lane would. Trigger volumes, the car's
// own colliders and bodies pulling away from it (a faster car ahead) are no obstacles; anything else solid is
// (other cars, props). No allocation: the result is a fixed array.

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Rigidbody;

class ObstacleProbe {
public:
    /// Lanes from left to right; the middle one runs along the car's centre line.
    static constexpr int kLanes = 5;
    static constexpr int kCentreLane = kLanes / 2;

    struct Clearance {
        /// Metres free along each lane; `range` where nothing was hit.
        std::array<float, kLanes> free{};
        float range = 0.0f;
        /// The smallest free distance of the lanes within `halfWidth` of the centre line.
        float Ahead() const;
        /// Free distance summed over the lanes left (negative side) or right of the centre.
        float Side(int sign) const;
    };

    /// Looks `range` metres ahead of `self` (its body's position and `heading`), lanes `spacing`
    /// metres apart, starting `nose` metres in front of the centre.
    static Clearance Look(const Rigidbody& self, glm::vec3 position, glm::vec2 heading, float nose,
                          float spacing, float range);
};
