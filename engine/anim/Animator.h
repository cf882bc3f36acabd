#pragma once
// Animator: the parameters and layer weights of one object's animation, as its controller
// declares them. There is no skeletal animation: gameplay sets parameters, and the front end and
// timeline read them. Switching the controller resets every parameter and layer weight to the
// new controller's defaults. A name the controller does not declare (or of another type) is
// logged once per animator and ignored; getters then return the type's zero.
//
// Triggers: a trigger stays set until it is consumed, and it is consumed at the end of the frame
// after the one it was set in. Set during frame N (in Update, say), it reads true for the rest of
// frame N and all of frame N+1, and is cleared as frame N+1 ends; set between frames, it is
// cleared as the next frame ends. So every reader that runs once per frame sees it exactly once,
// whichever side of the setter it runs on. ResetTrigger clears it at once.

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TypeRegistry;

class Animator final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    Animator() : Component(false) {}

    /// Playback speed of the animation (read by the front end and timeline).
    float speed = 1.0f;

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    /// Switches controllers (nullptr: none); a different one resets parameters and weights.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
    /// Looks the controller up in the AnimatorControllerLibrary; false (logged, no change) when
    /// there is none of that name.
    bool SetRuntimeAnimatorControllerByName(std::string_view name);

    bool GetBool(std::string_view name) const; // also reads a trigger
    void SetBool(std::string_view name, bool value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInteger(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// The index of a layer by name, or -1.
    int GetLayerIndex(std::string_view name) const;
    /// 0 for an unknown layer.
    float GetLayerWeight(int layerIndex) const;
    /// Clamped to 0..1; an unknown layer is logged once and ignored.
    void SetLayerWeight(int layerIndex, float weight);
    int layerCount() const { return static_cast<int>(layerWeights_.size()); }

private:
    friend class AnimatorSystem;
    using Type = AnimatorControllerParameterType;
    struct Value {
        float floatValue = 0;
        int intValue = 0;
        bool boolValue = false;
        std::uint64_t setOnFrame = 0; // triggers: the frame count when it was set
    };

    /// Clears the triggers that are due at the end of `frame`; true while any remains set.
    bool ConsumeTriggers(std::uint64_t frame);
    /// The parameter's slot, or nullptr after a one-time warning.
    const Value* Find(std::string_view name, Type type) const;
    Value* Find(std::string_view name, Type type);
    void WarnOnce(const std::string& key, const std::string& message) const;
    void ResetToDefaults();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<float> layerWeights_;
    bool tracked_ = false; // listed by AnimatorSystem for trigger consumption
    mutable std::vector<std::string> warned_;
};
