/*
 * Builds a controller's parameter and layer lists in the order they are added and finds entries by
 * name. The typed adders set one default each and pass the result to AddParameter, which alone
 * checks names. Both lists only grow, so an index stays valid once given out.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
    // Added before any AddLayer call can run, which keeps index 0 for the base layer.
    layers_.push_back(AnimatorControllerLayer{"Base Layer", 1.0f});
}

bool AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
    if (parameter.name.empty()) {
        Log::Error("Animation", "controller " + name_ + ": a parameter needs a name");
        return false;
    }
    // Names are unique across types: after AddBool("Open"), AddTrigger("Open") fails. The test is
    // >= 0 because 0 is a valid index.
    if (FindParameter(parameter.name) >= 0) {
        Log::Error("Animation", "controller " + name_ + " already has a parameter " + parameter.name);
        return false;
    }
    parameters_.push_back(std::move(parameter));
    return true;
}

bool AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorControllerParameter parameter{std::move(name), AnimatorControllerParameterType::Bool};
    parameter.defaultBool = defaultValue;
    return AddParameter(std::move(parameter));
}

bool AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorControllerParameter parameter{std::move(name), AnimatorControllerParameterType::Float};
    parameter.defaultFloat = defaultValue;
    return AddParameter(std::move(parameter));
}

bool AnimatorController::AddInteger(std::string name, int defaultValue) {
    AnimatorControllerParameter parameter{std::move(name), AnimatorControllerParameterType::Int};
    parameter.defaultInt = defaultValue;
    return AddParameter(std::move(parameter));
}

bool AnimatorController::AddTrigger(std::string name) {
    // defaultBool stays false, so the trigger starts unset.
    return AddParameter(
        AnimatorControllerParameter{std::move(name), AnimatorControllerParameterType::Trigger});
}

int AnimatorController::AddLayer(std::string name, float defaultWeight) {
    layers_.push_back(AnimatorControllerLayer{std::move(name), defaultWeight});
    // With the base layer at 0, the first added layer makes the size 2 and returns 1.
    return static_cast<int>(layers_.size()) - 1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Scans from the base layer up, matching case exactly; the lowest index wins.
int AnimatorController::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
