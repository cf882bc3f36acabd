#pragma once
// SceneBuilder: makes the objects of a validated SceneDescription in a scene that is being built.
// Two passes: every object and component first, then every field, so references may point at
// objects later in the file. The scene stays dormant throughout; the engine activates it after.

#include "engine/sceneio/SceneDescription.h"

class Scene;

class SceneBuilder {
public:
    /// `description` must have passed SceneValidator without errors.
    static void Build(const SceneDescription& description, Scene& scene);
};
