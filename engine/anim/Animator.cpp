/*
 * Keeps the parameter values and layer weights of one animator, laid out by a shared controller
 * that is only read. Assigning a different controller rebuilds both lists from its defaults. The
 * typed getters and setters go through Find, which checks name and type and turns a bad request
 * into a single warning and a neutral result. A trigger is a bool stamped with the frame it was
 * set on; SetTrigger hands the animator to AnimatorSystem, and ConsumeTriggers clears the trigger
 * once a later frame is passed in.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace {

// The label goes into warning texts and into the keys that WarnOnce remembers, so two types must
// not share one. The final return covers a value outside the enum.
const char* TypeLabel(AnimatorControllerParameterType type) {
    switch (type) {
    case AnimatorControllerParameterType::Float:
        return "Float";
    case AnimatorControllerParameterType::Int:
        return "Int";
    case AnimatorControllerParameterType::Bool:
        return "Bool";
    case AnimatorControllerParameterType::Trigger:
        return "Trigger";
    }
    return "?";
}

} // namespace

// Assigning the controller already in use changes nothing, so current parameter values and set
// triggers survive. Any other one, null included, discards them.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    if (controller == controller_) {
        return;
    }
    controller_ = std::move(controller);
    ResetToDefaults();
}

// An unknown name is logged and returns false, and the animator keeps the controller and values it
// had.
bool Animator::SetRuntimeAnimatorControllerByName(std::string_view name) {
    auto controller = Engine::Current().GetService<AnimatorControllerLibrary>().Find(name);
    if (controller == nullptr) {
        Log::Error("Animation",
                   "no animator controller named " + std::string(name) + " for " + gameObject().Path());
        return false;
    }
    SetRuntimeAnimatorController(std::move(controller));
    return true;
}

// Keeps values_ parallel to the controller's parameters and layerWeights_ parallel to its layers;
// Find and ConsumeTriggers index by that order. Without a controller both stay empty. Forgetting
// the old warnings lets the new controller's problems be reported too.
void Animator::ResetToDefaults() {
    values_.clear();
    layerWeights_.clear();
    warned_.clear();
    if (controller_ == nullptr) {
        return;
    }
    for (const AnimatorControllerParameter& parameter : controller_->parameters()) {
        values_.push_back(Value{parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool, 0});
    }
    for (const AnimatorControllerLayer& layer : controller_->layers()) {
        layerWeights_.push_back(layer.defaultWeight);
    }
}

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) {
        return;
    }
    warned_.push_back(key);
    Log::Warning("Animation", "animator on " + gameObject().Path() + ": " + message);
}

// The warning key sets how often a problem is reported: once for a lacking controller, once per
// unknown name, and once per name and requested type. Reading an Int parameter "gear" as Float
// uses the key "gear#Float", so a later Bool read of it still warns. The returned pointer goes
// into values_ and is valid only until the next ResetToDefaults.
const Animator::Value* Animator::Find(std::string_view name, Type type) const {
    if (controller_ == nullptr) {
        WarnOnce("", "it has no controller; parameters are ignored");
        return nullptr;
    }
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        WarnOnce(std::string(name), "controller " + controller_->name() + " has no parameter " +
                                        std::string(name) + "; ignored");
        return nullptr;
    }
    const Type actual = controller_->parameters()[static_cast<std::size_t>(index)].type;
    // GetBool may read a trigger and so tells whether it is still set; every other type mismatch
    // is refused.
    const bool readsTrigger = type == Type::Bool && actual == Type::Trigger;
    if (actual != type && !readsTrigger) {
        WarnOnce(std::string(name) + "#" + TypeLabel(type), "parameter " + std::string(name) + " has type " +
                                                                TypeLabel(actual) + ", not " +
                                                                TypeLabel(type) + "; ignored");
        return nullptr;
    }
    return &values_[static_cast<std::size_t>(index)];
}

Animator::Value* Animator::Find(std::string_view name, Type type) {
    // Casting const away is allowed because this overload runs on a non-const animator, whose
    // values_ are not const.
    return const_cast<Value*>(std::as_const(*this).Find(name, type));
}

bool Animator::GetBool(std::string_view name) const {
    const Value* value = Find(name, Type::Bool);
    return value != nullptr && value->boolValue;
}

void Animator::SetBool(std::string_view name, bool value) {
    // Find accepts a trigger for a Bool request, so triggers must be caught before it is called;
    // otherwise the write would change the flag without a frame stamp or a call to Track.
    if (controller_ != nullptr) {
        const int index = controller_->FindParameter(name);
        if (index >= 0 && controller_->parameters()[static_cast<std::size_t>(index)].type == Type::Trigger) {
            // A bool write does not set or clear a trigger: SetTrigger/ResetTrigger do.
            WarnOnce(std::string(name) + "#SetBool",
                     "parameter " + std::string(name) + " has type Trigger; use SetTrigger or ResetTrigger");
            return;
        }
    }
    if (Value* slot = Find(name, Type::Bool)) {
        slot->boolValue = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const Value* value = Find(name, Type::Float);
    return value != nullptr ? value->floatValue : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* slot = Find(name, Type::Float)) {
        slot->floatValue = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const Value* value = Find(name, Type::Int);
    return value != nullptr ? value->intValue : 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* slot = Find(name, Type::Int)) {
        slot->intValue = value;
    }
}

void Animator::SetTrigger(std::string_view name) {
    Value* slot = Find(name, Type::Trigger);
    if (slot == nullptr) {
        return;
    }
    slot->boolValue = true;
    // Setting a trigger that is already set renews the stamp, so it lasts from the latest call.
    slot->setOnFrame = Time::frameCount();
    Engine::Current().GetService<AnimatorSystem>().Track(*this);
}

void Animator::ResetTrigger(std::string_view name) {
    if (Value* slot = Find(name, Type::Trigger)) {
        slot->boolValue = false;
    }
}

// Returns whether a trigger is still set after the pass. One set on frame 100 survives a call with
// 100, which returns true, and is cleared by a call with 101.
bool Animator::ConsumeTriggers(std::uint64_t frame) {
    bool anySet = false;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        Value& value = values_[i];
        // controller_ needs no null check here: values_ is empty whenever there is no controller,
        // so the loop does not run.
        if (controller_->parameters()[i].type != Type::Trigger || !value.boolValue) {
            continue;
        }
        if (frame > value.setOnFrame) {
            value.boolValue = false;
        } else {
            anySet = true;
        }
    }
    return anySet;
}

int Animator::GetLayerIndex(std::string_view name) const {
    return controller_ != nullptr ? controller_->FindLayer(name) : -1;
}

// An index out of range reads as 0 without a warning, while SetLayerWeight warns once per bad
// index.
float Animator::GetLayerWeight(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        return 0.0f;
    }
    return layerWeights_[static_cast<std::size_t>(layerIndex)];
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        WarnOnce("layer#" + std::to_string(layerIndex),
                 "there is no layer " + std::to_string(layerIndex) + "; its weight is ignored");
        return;
    }
    // The finite check comes first because clamp would let NaN through. 1.7 becomes 1 and -0.2
    // becomes 0, but infinity becomes 0, not 1.
    layerWeights_[static_cast<std::size_t>(layerIndex)] =
        std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

namespace {

// The bool parameters by name, as scripts and dumps read them.
Value BoolParameters(const Animator& animator) {
    // Value here is the reflection value, not the struct nested in Animator. Without a controller
    // the object stays empty.
    Value out = Value::object();
    if (const auto& controller = animator.runtimeAnimatorController()) {
        for (const AnimatorControllerParameter& parameter : controller->parameters()) {
            // Triggers are left out, although GetBool could read them.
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

// Writing the controller property goes through the setter, so it also resets parameters and
// weights. Both of those are read-only here; the two trigger operations are the only way offered
// to change a parameter.
void Animator::Reflect(TypeRegistry& registry) {
    registry.Add<Animator>("Animator")
        .Property("runtimeAnimatorController", &Animator::runtimeAnimatorController,
                  &Animator::SetRuntimeAnimatorController)
        .Field("speed", &Animator::speed)
        .ReadOnly("parameters", &BoolParameters)
        .ReadOnly("layerWeights", &LayerWeights)
        .Operation("SetTrigger", [](Animator& a, std::string name) { a.SetTrigger(name); })
        .Operation("ResetTrigger", [](Animator& a, std::string name) { a.ResetTrigger(name); });
}
