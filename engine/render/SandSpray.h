#pragma once
// SandSpray: a place that throws up sand while it is enabled on an active object: two streams
// `width` apart across the object, puffsPerSecond each, as strong as `strength` (0..1). The front
// end draws the puffs with the car dust (they join RenderSystem's list while enabled, so nobody
// searches the scene). The spray measures its own ground velocity from frame to frame, so the sand
// is carried along with whatever it rides on.

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

class TypeRegistry;

class SandSpray final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    float puffsPerSecond = 20.0f;
    /// Metres between the two streams (a car's rear track).
    float width = 1.5f;
    float strength = 0.85f;

    /// World ground (x, z) metres per second of scaled time, over the last frame.
    glm::vec2 velocity() const { return velocity_; }
    /// How many puffs each stream owes for the frame that ran from `time - deltaTime` to `time`.
    static int PuffsDue(double time, double deltaTime, float puffsPerSecond);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    glm::vec2 last_{0.0f};
    glm::vec2 velocity_{0.0f};
    bool fresh_ = true;
};
