#pragma once
// ModelsAnimator: what a story character carries so that activity events, trigger volumes and
// cutscene signals can drive its animator (bools, triggers, layer weights, the controller) and
// place it at a marker. The animator is looked up on the character's own object the first time
// an operation needs it and reused after that. Parameter and layer names come from the bindings.
//
// WaitFunctionPosRot() calls ModelPositionAndRotation 0.35 s of scaled time later, which puts the
// character back at the marker it was last placed at: a placement made while a cutscene still
// moves the character (or its body settles) is made again once that has passed.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <string>

class Animator;
class Transform;
class TypeRegistry;

class ModelsAnimator : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    ModelsAnimator() : Component(false) {}

    /// The cached animator; empty until first needed.
    Ref<Animator> anim;

    /// The cached animator, looked up on this object when there is none (or it was destroyed).
    Animator* MyAnim();

    void Animationtrue(std::string name);
    void Animationfalse(std::string name);
    void AnimationIsTrigger(std::string name);
    /// The bool `name` true now and false 0.5 s of scaled time later.
    void Animtationtruefalse(std::string name);
    void LayerWaitSetTrue(int index);
    void LayerWaitSetFalse(int index);
    /// The animator runs the controller of that name (an unknown name is logged and changes nothing).
    void NewAnimator(std::string NewAnim);
    void NullAnimator();
    void SetPositionAndRotation(Ref<Transform> position2);
    void SetRotation(Ref<Transform> position2);
    void PlayerRigidBody();
    void ChangeAITarget(Ref<Transform> NewTarget);
    void WaitFunctionPosRot();
    /// Puts the character back at the marker of the last SetPositionAndRotation.
    void ModelPositionAndRotation();

    static constexpr double kPulseSeconds = 0.5;
    static constexpr double kPlacementDelay = 0.35;

private:
    Sequence AnimationTrueFalse(std::string name);

    Ref<Transform> lastPlacement_;
};
