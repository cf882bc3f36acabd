/*
 * Offers a character's animator, pose and physics body as named operations for bindings to call.
 * The animator operations go through MyAnim, so they do nothing when the object has no Animator.
 * SetPositionAndRotation also records its marker, and the delayed path from WaitFunctionPosRot to
 * ModelPositionAndRotation reads that record, so a placement has to be made before the delay runs
 * out.
 */
#include "game/story/ModelsAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

// Can still return null when the object carries no Animator, so callers test the result. Nothing
// is cached in that case and the next call looks again.
Animator* ModelsAnimator::MyAnim() {
    if (!anim) {
        anim = GetComponent<Animator>();
    }
    return anim.Get();
}

void ModelsAnimator::Animationtrue(std::string name) {
    if (Animator* animator = MyAnim()) {
        animator->SetBool(name, true);
    }
}

void ModelsAnimator::Animationfalse(std::string name) {
    if (Animator* animator = MyAnim()) {
        animator->SetBool(name, false);
    }
}

void ModelsAnimator::AnimationIsTrigger(std::string name) {
    if (Animator* animator = MyAnim()) {
        animator->SetTrigger(name);
    }
}

void ModelsAnimator::Animtationtruefalse(std::string name) {
    StartCoroutine(AnimationTrueFalse(std::move(name)));
}

// Takes name by value so that the string lives in the coroutine across the wait; a reference could
// dangle once the caller has returned. Animationfalse asks MyAnim again after the wait, so no raw
// animator pointer is held over it.
Sequence ModelsAnimator::AnimationTrueFalse(std::string name) {
    Animationtrue(name);
    co_await Seconds{kPulseSeconds};
    Animationfalse(name);
}

// Takes the layer to full weight in one step, without a blend; LayerWaitSetFalse takes it to 0 the
// same way.
void ModelsAnimator::LayerWaitSetTrue(int index) {
    if (Animator* animator = MyAnim()) {
        animator->SetLayerWeight(index, 1.0f);
    }
}

void ModelsAnimator::LayerWaitSetFalse(int index) {
    if (Animator* animator = MyAnim()) {
        animator->SetLayerWeight(index, 0.0f);
    }
}

void ModelsAnimator::NewAnimator(std::string NewAnim) {
    if (Animator* animator = MyAnim()) {
        animator->SetRuntimeAnimatorControllerByName(NewAnim);
    }
}

// Removes the controller but leaves the Animator component in place, so NewAnimator can install
// another one later.
void ModelsAnimator::NullAnimator() {
    if (Animator* animator = MyAnim()) {
        animator->SetRuntimeAnimatorController(nullptr);
    }
}

void ModelsAnimator::SetPositionAndRotation(Ref<Transform> position2) {
    const Transform* marker = position2.Get();
    if (marker == nullptr) {
        return;
    }
    // Recorded only once the marker is known to exist, so an empty reference leaves the earlier
    // placement in force. The marker is kept, not its pose: a later return goes to wherever the
    // marker stands by then.
    lastPlacement_ = position2;
    transform().SetPosition(marker->position());
    transform().SetRotation(marker->rotation());
}

// Turns the character without moving it and leaves lastPlacement_ alone, so a later return still
// uses the last full placement.
void ModelsAnimator::SetRotation(Ref<Transform> position2) {
    if (const Transform* marker = position2.Get()) {
        transform().SetRotation(marker->rotation());
    }
}

void ModelsAnimator::PlayerRigidBody() {
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        body->isKinematic = false;
    }
}

void ModelsAnimator::ChangeAITarget(Ref<Transform>) {}

void ModelsAnimator::WaitFunctionPosRot() {
    // The method is named by a string that the compiler does not check, so renaming it means
    // changing this text and its entry in Reflect too.
    Invoke("ModelPositionAndRotation", kPlacementDelay);
}

void ModelsAnimator::ModelPositionAndRotation() {
    if (!lastPlacement_) {
        Log::Warning("Story", gameObject().Name() + ": no marker to return to; the character stays");
        return;
    }
    SetPositionAndRotation(lastPlacement_);
}

void ModelsAnimator::Reflect(TypeRegistry& registry) {
    registry.Add<ModelsAnimator>("ModelsAnimator")
        .Field("anim", &ModelsAnimator::anim)
        .Operation("Animationtrue", &ModelsAnimator::Animationtrue)
        .Operation("Animationfalse", &ModelsAnimator::Animationfalse)
        .Operation("AnimationIsTrigger", &ModelsAnimator::AnimationIsTrigger)
        .Operation("Animtationtruefalse", &ModelsAnimator::Animtationtruefalse)
        .Operation("LayerWaitSetTrue", &ModelsAnimator::LayerWaitSetTrue)
        .Operation("LayerWaitSetFalse", &ModelsAnimator::LayerWaitSetFalse)
        .Operation("NewAnimator", &ModelsAnimator::NewAnimator)
        .Operation("NullAnimator", &ModelsAnimator::NullAnimator)
        .Operation("SetPositionAndRotation", &ModelsAnimator::SetPositionAndRotation)
        .Operation("SetRotation", &ModelsAnimator::SetRotation)
        .Operation("PlayerRigidBody", &ModelsAnimator::PlayerRigidBody)
        .Operation("ChangeAITarget", &ModelsAnimator::ChangeAITarget)
        .Operation("WaitFunctionPosRot", &ModelsAnimator::WaitFunctionPosRot)
        .Operation("ModelPositionAndRotation", &ModelsAnimator::ModelPositionAndRotation);
}
