/*
 * Poses a figure by moving its limb transforms relative to a rest pose. Start colours the parts
 * and records each limb's rest transform, which must happen before the first LateUpdate moves
 * anything. LateUpdate then asks CurrentPose for a pose, derives sine waves from the game time and
 * passes offsets to Place, which applies them to the stored rest values. No blend state is kept,
 * so a change of pose shows at once.
 */
#include "engine/anim/CharacterFigure.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ShapeRenderer.h"

#include <cmath>
#include <numbers>

const Animator* CharacterFigure::Source() const {
    const Animator* source = animator.Get();
    return source != nullptr ? source : GetComponent<Animator>();
}

// The parameter is looked up before GetBool is called, so an empty or undeclared name, or an
// animator without a controller, simply reads as false.
bool CharacterFigure::Reads(const Animator& source, const std::string& parameter) const {
    const auto& controller = source.runtimeAnimatorController();
    return !parameter.empty() && controller != nullptr && controller->FindParameter(parameter) >= 0 &&
           source.GetBool(parameter);
}

CharacterFigure::Pose CharacterFigure::CurrentPose() const {
    const Animator* source = Source();
    // A disabled or inactive animator counts as no animator: the figure idles whatever its
    // parameters hold.
    if (source == nullptr || !source->isActiveAndEnabled()) {
        return Pose::Idle;
    }
    if (Reads(*source, cheerParameter)) {
        return Pose::Cheer;
    }
    if (Reads(*source, crawlParameter)) {
        return Pose::Crawl;
    }
    return Reads(*source, walkParameter) ? Pose::Walk : Pose::Idle;
}

Transform* CharacterFigure::LimbOf(int limb) const {
    switch (limb) {
    case kBody:
        return body.Get();
    case kLeftArm:
        return leftArm.Get();
    case kRightArm:
        return rightArm.Get();
    case kLeftLeg:
        return leftLeg.Get();
    // The right leg doubles as the default, so any index outside the enum would move it too;
    // callers pass only Limb values below kLimbs.
    default:
        return rightLeg.Get();
    }
}

void CharacterFigure::Dress(Transform* part, glm::vec4 colour) {
    if (part == nullptr || colour.w <= 0.0f) {
        return;
    }
    if (ShapeRenderer* shape = part->GetComponent<ShapeRenderer>()) {
        shape->color = colour;
        // The outline is the fill at 60% brightness with the same alpha: a channel of 0.5 becomes
        // 0.3.
        shape->outlineColor = glm::vec4(glm::vec3(colour) * 0.6f, colour.w);
    }
}

void CharacterFigure::Start() {
    Dress(body.Get(), clothes);
    Dress(leftArm.Get(), clothes);
    Dress(rightArm.Get(), clothes);
    // The head is coloured but is not a Limb, so no pose moves it directly.
    Dress(head.Get(), headwear);
    for (int limb = 0; limb < kLimbs; ++limb) {
        // A limb that is unset here keeps the default Rest. If it were assigned later, Place would
        // pose it around its parent's origin at unit scale.
        if (const Transform* part = LimbOf(limb)) {
            rest_[static_cast<std::size_t>(limb)] = {part->localPosition(), part->localRotation(),
                                                     part->localScale()};
        }
    }
}

// Sets one limb from its rest transform and not from its current one, so repeated calls do not
// accumulate. The offset is in the parent's space, the yaw is applied on top of the rest rotation
// about the parent's Y axis, and the scale multiplies the rest scale per axis.
void CharacterFigure::Place(int limb, glm::vec3 offset, float yawDegrees, glm::vec3 scale) {
    Transform* part = LimbOf(limb);
    if (part == nullptr) {
        return;
    }
    const Rest& rest = rest_[static_cast<std::size_t>(limb)];
    part->SetLocalPosition(rest.position + offset);
    part->SetLocalRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) * rest.rotation);
    part->SetLocalScale(rest.scale * scale);
}

void CharacterFigure::LateUpdate() {
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    // Wrapping in double before the cast keeps the float fine enough for smooth sines in long
    // sessions. At the default 1.8 steps a second the walk makes 900 whole cycles in 1000 seconds,
    // so the wrap does not show.
    const float t = static_cast<float>(std::fmod(Time::time(), 1000.0));
    // Each case places all five limbs; one left out would keep its transform from the previous
    // pose.
    switch (CurrentPose()) {
    case Pose::Walk: {
        // Arms and legs swing fore and aft in opposition; the body sways with each step.
        const float swing = std::sin(t * stepsPerSecond * kTau * 0.5f);
        // One sine cycle spans two steps: 1.8 steps a second give 0.9 cycles. At swing 1 the left
        // arm is 0.22 ahead while the left leg is 0.28 behind, and the right side mirrors them.
        Place(kBody, glm::vec3(0.04f * swing, 0, 0), 4.0f * swing);
        Place(kLeftArm, glm::vec3(0, 0, 0.22f * swing), -12.0f * swing);
        Place(kRightArm, glm::vec3(0, 0, -0.22f * swing), -12.0f * swing);
        Place(kLeftLeg, glm::vec3(0, 0, -0.28f * swing), 0.0f);
        Place(kRightLeg, glm::vec3(0, 0, 0.28f * swing), 0.0f);
        // Only walking moves the figure itself. The rotation turns local +Z into the parent's
        // space: at walkSpeed 2 and a delta of 0.02 the step is 0.04.
        transform().SetLocalPosition(transform().localPosition() +
                                     transform().localRotation() *
                                         glm::vec3(0, 0, walkSpeed * Time::deltaTime()));
        break;
    }
    case Pose::Cheer: {
        // Arms up and out, waving; the figure bobs towards the camera (a little larger).
        const float wave = std::sin(t * 4.0f * kTau);
        // Swings between 1.01 and 1.11 twice a second. Y stays at 1 because height does not show
        // from above.
        const float bob = 1.06f + 0.05f * std::sin(t * 2.0f * kTau);
        Place(kBody, glm::vec3(0.0f), 0.0f, glm::vec3(bob, 1.0f, bob));
        // The left arm waves between -76 and -48 degrees, and the right arm mirrors it with
        // opposite signs.
        Place(kLeftArm, glm::vec3(-0.22f, 0, 0.12f), -62.0f + 14.0f * wave, glm::vec3(1.0f, 1.0f, 1.35f));
        Place(kRightArm, glm::vec3(0.22f, 0, 0.12f), 62.0f - 14.0f * wave, glm::vec3(1.0f, 1.0f, 1.35f));
        Place(kLeftLeg, glm::vec3(-0.05f, 0, 0), 0.0f);
        Place(kRightLeg, glm::vec3(0.05f, 0, 0), 0.0f);
        break;
    }
    case Pose::Crawl: {
        const float reach = std::sin(t * stepsPerSecond * kTau * 0.35f);
        Place(kBody, glm::vec3(0.0f), 0.0f, glm::vec3(0.9f, 1.0f, 1.45f));
        // The left arm reaches between 0.33 and 0.57 ahead. The right leg moves forward together
        // with it, and the other pair moves the opposite way.
        Place(kLeftArm, glm::vec3(0.05f, 0, 0.45f + 0.12f * reach), 8.0f);
        Place(kRightArm, glm::vec3(-0.05f, 0, 0.45f - 0.12f * reach), -8.0f);
        Place(kLeftLeg, glm::vec3(0, 0, -0.35f - 0.1f * reach), 0.0f);
        Place(kRightLeg, glm::vec3(0, 0, -0.35f + 0.1f * reach), 0.0f);
        break;
    }
    case Pose::Idle: {
        const float breath = 1.0f + 0.025f * std::sin(t * 0.8f * kTau);
        Place(kBody, glm::vec3(0.0f), 0.0f, glm::vec3(breath, 1.0f, breath));
        // The body was placed above, so the loop relies on kBody being the first Limb, directly
        // before kLeftArm.
        for (int limb = kLeftArm; limb < kLimbs; ++limb) {
            Place(limb, glm::vec3(0.0f), 0.0f);
        }
        break;
    }
    }
}

void CharacterFigure::Reflect(TypeRegistry& registry) {
    registry.Add<CharacterFigure>("CharacterFigure")
        .Field("walkParameter", &CharacterFigure::walkParameter)
        .Field("cheerParameter", &CharacterFigure::cheerParameter)
        .Field("crawlParameter", &CharacterFigure::crawlParameter)
        .Field("stepsPerSecond", &CharacterFigure::stepsPerSecond)
        .Field("walkSpeed", &CharacterFigure::walkSpeed)
        .Field("animator", &CharacterFigure::animator)
        .Field("clothes", &CharacterFigure::clothes)
        .Field("headwear", &CharacterFigure::headwear)
        .Field("head", &CharacterFigure::head)
        .Field("body", &CharacterFigure::body)
        .Field("leftArm", &CharacterFigure::leftArm)
        .Field("rightArm", &CharacterFigure::rightArm)
        .Field("leftLeg", &CharacterFigure::leftLeg)
        .Field("rightLeg", &CharacterFigure::rightLeg);
}
