#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// The bool parameters by name, as scripts and dumps read them.
Value BoolParameters(const Animator& animator) {
    Value out = Value::object();
    if (const auto& controller = animator.runtimeAnimatorController()) {
        for (const AnimatorControllerParameter& parameter : controller->parameters()) {
            if (parameter.type == AnimatorControllerParameterType::Bool) {
                out[parameter.name] = animator.GetBool(parameter.name);
            }
        }
    }
    return out;
}

std::vector<float> LayerWeights(const Animator& animator) {
    std::vector<float> weights;
    for (int i = 0; i < animator.layerCount(); ++i) {
        weights.push_back(animator.GetLayerWeight(i));
    }
    return weights;
}

} // namespace

void RegisterAnimTypes(TypeRegistry& registry) {
    AssetSlot<const AnimatorController>::find = [](std::string_view name) {
        return Engine::Current().GetService<AnimatorControllerLibrary>().Find(name);
    };

    registry.Add<Animator>("Animator")
        .Property("runtimeAnimatorController", &Animator::runtimeAnimatorController,
                  &Animator::SetRuntimeAnimatorController)
        .Field("speed", &Animator::speed)
        .ReadOnly("parameters", &BoolParameters)
        .ReadOnly("layerWeights", &LayerWeights)
        .Operation("SetTrigger", [](Animator& a, std::string name) { a.SetTrigger(name); })
        .Operation("ResetTrigger", [](Animator& a, std::string name) { a.ResetTrigger(name); });
}
