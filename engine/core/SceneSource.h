#pragma once
// SceneSource: where a scene's objects come from. Validate checks everything before a load is
// accepted (a scene that fails is never opened); Build then creates the objects into the scene.

#include <string>

class Scene;

class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// Returns false with a readable error when the scene cannot be built.
    virtual bool Validate(std::string& error) = 0;
    virtual void Build(Scene& scene) = 0;
};
