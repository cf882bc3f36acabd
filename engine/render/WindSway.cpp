/*
 * Turns global wind values and scaled time into a small offset and yaw, applied to the crown and,
 * if set, its follower. Start records the rest poses and must run before Update uses them. Each
 * update writes rest plus displacement rather than adding to the current pose, so no drift builds
 * up.
 */
#include "engine/render/WindSway.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Shader.h"

#include <cmath>

namespace {

// The prevailing wind, on the ground plane: from the upper left of a north-up view.
const glm::vec3 kDownwind = glm::normalize(glm::vec3(1.0f, 0.0f, -0.6f));

// Every palm reads the same three values every frame: looked up by name once.
const Shader::FloatHandle windSpeed = Shader::GlobalFloatHandle(WindSway::kWindSpeed);
const Shader::FloatHandle worldFrequency = Shader::GlobalFloatHandle(WindSway::kWorldFrequency);
const Shader::FloatHandle bendAmount = Shader::GlobalFloatHandle(WindSway::kBendAmount);

} // namespace

WindSway::Pose WindSway::At(double seconds, float speed, float worldFrequency, float bend, float leanPerBend,
                            float turnPerBend, glm::vec2 place) {
    // The place shifts the phase: with worldFrequency 0.1, crowns 1 m apart along x differ by 0.1
    // * 1 * 6 = 0.6 radians.
    const double phase = seconds * speed + static_cast<double>(worldFrequency) * (place.x + place.y) * 6.0;
    // A steady lean with gusts on it, and a turn that runs a little behind the gusts.
    const float gust = static_cast<float>(0.55 + 0.45 * std::sin(phase));
    const float turn = static_cast<float>(std::sin(phase * 0.7 + 1.3));
    Pose pose;
    // The gust stays between 0.1 and 1, so a positive bend never leans the crown upwind: bend 0.1
    // with leanPerBend 9 gives 0.09 to 0.9 m.
    pose.offset = kDownwind * (bend * leanPerBend * gust);
    pose.yawDegrees = bend * turnPerBend * turn;
    return pose;
}

void WindSway::Start() {
    rest_ = {transform().localPosition(), transform().localRotation()};
    if (const Transform* shadow = follower.Get()) {
        followerRest_ = {shadow->localPosition(), shadow->localRotation()};
    }
    const glm::vec3 world = transform().position();
    // Taken once, so the crown's own swaying does not feed back into its phase.
    place_ = glm::vec2(world.x, world.z);
}

void WindSway::Update() {
    const float speed = windSpeed.value();
    const float bend = bendAmount.value();
    if (bend == 0.0f) {
        // Rest is restored once when the wind drops; after that the transforms are left untouched
        // until it returns.
        if (!atRest_) {
            Apply(transform(), rest_, Pose{});
            if (Transform* shadow = follower.Get()) {
                Apply(*shadow, followerRest_, Pose{});
            }
            atRest_ = true;
        }
        return;
    }
    const Pose pose = At(Time::time(), speed, worldFrequency.value(), bend, leanPerBend, turnPerBend, place_);
    Apply(transform(), rest_, pose);
    if (Transform* shadow = follower.Get()) {
        Apply(*shadow, followerRest_, pose);
    }
    atRest_ = false;
}

void WindSway::Apply(Transform& target, const Rest& rest, const Pose& pose) {
    target.SetLocalPosition(rest.position + pose.offset);
    // Multiplying the yaw on the left turns the crown about its parent's vertical axis, even when
    // the rest rotation is tilted.
    target.SetLocalRotation(glm::angleAxis(glm::radians(pose.yawDegrees), glm::vec3(0, 1, 0)) *
                            rest.rotation);
}

void WindSway::Reflect(TypeRegistry& registry) {
    registry.Add<WindSway>("WindSway")
        .Field("leanPerBend", &WindSway::leanPerBend)
        .Field("turnPerBend", &WindSway::turnPerBend)
        .Field("follower", &WindSway::follower);
}
