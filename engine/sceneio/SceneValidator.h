#pragma once
// SceneValidator: the second half of checking a scene file, after SceneReader. It finds every
// component's registered type and checks every field value by writing it into a detached scratch
// instance made by the type's factory (never attached to an object, so no hook runs), with a
// SceneIdResolver that checks references against the file. Nothing of the scene is built.

#include "engine/sceneio/SceneDescription.h"
#include "engine/sceneio/SceneErrors.h"

#include <string_view>

class SceneValidator {
public:
    explicit SceneValidator(SceneErrors& errors) : errors_(errors) {}

    /// Fills each ComponentEntry::info, then checks every field; problems go to the errors.
    void Validate(SceneDescription& scene);

private:
    void FindTypes(SceneDescription& scene);
    void CheckFields(const SceneDescription& scene);
    /// An error in the file `origin` names (the scene or one of its prefabs).
    void Report(const SceneDescription& scene, int origin, std::string_view where, std::string_view object,
                std::string_view field, std::string_view message);

    SceneErrors& errors_;
};
