#pragma once
// AnimatorController: the asset an Animator runs: its parameters (with defaults) and its layers.
// Layer 0 is always the base layer ("Base Layer", weight 1); AddLayer appends after it. The asset
// is shared by every animator that uses it and not changed once in use; the animation loader
// builds it from JSON, tests build it in code. There are no states or clips: the front end and
// gameplay read only parameters and layer weights.

#include "engine/anim/AnimatorControllerLayer.h"
#include "engine/anim/AnimatorControllerParameter.h"

#include <string>
#include <string_view>
#include <vector>

class AnimatorController {
public:
    explicit AnimatorController(std::string name);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }

    /// False (after an error line) when the name is empty or already taken.
    bool AddParameter(AnimatorControllerParameter parameter);
    bool AddBool(std::string name, bool defaultValue = false);
    bool AddFloat(std::string name, float defaultValue = 0);
    bool AddInteger(std::string name, int defaultValue = 0);
    bool AddTrigger(std::string name);
    /// Returns the new layer's index.
    int AddLayer(std::string name, float defaultWeight = 0);

    /// Index of the parameter of that name, or -1.
    int FindParameter(std::string_view name) const;
    /// Index of the layer of that name, or -1.
    int FindLayer(std::string_view name) const;

private:
    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
};
