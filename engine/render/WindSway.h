#pragma once
// WindSway: a crown of leaves that leans and turns with the global wind ("WindSpeed",
// "WorldFrequency", "BendAmount", the values vegetation shaders read). Seen from above the crown
// drifts downwind and back and turns a little about its trunk; the phase runs with scaled time
// (paused, the palms stand still) and with the crown's place in the world, so neighbouring palms
// do not sway in step. Without wind the crown stays at its rest pose. `follower` (the crown's
// shadow on the sand) is moved alike from its own rest pose.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class Transform;
class TypeRegistry;

class WindSway final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    static constexpr const char* kWindSpeed = "WindSpeed";
    static constexpr const char* kWorldFrequency = "WorldFrequency";
    static constexpr const char* kBendAmount = "BendAmount";

    /// Metres the crown leans downwind per unit of BendAmount, at the gusts' peak.
    float leanPerBend = 9.0f;
    /// Degrees the crown turns per unit of BendAmount, either way.
    float turnPerBend = 70.0f;
    /// Moved by the same lean and turn as the crown.
    Ref<Transform> follower;

    struct Pose {
        glm::vec3 offset{0.0f}; // local metres from rest
        float yawDegrees = 0.0f;
    };
    /// The crown's displacement at `seconds` of scaled time for a crown at world (x, z) `place`.
    static Pose At(double seconds, float speed, float worldFrequency, float bend, float leanPerBend,
                   float turnPerBend, glm::vec2 place);

protected:
    void Start() override;
    void Update() override;

private:
    struct Rest {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    static void Apply(Transform& target, const Rest& rest, const Pose& pose);

    Rest rest_;
    Rest followerRest_;
    glm::vec2 place_{0.0f};
    bool atRest_ = true;
};
