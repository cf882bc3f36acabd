#pragma once
// SceneIdResolver: resolves the references of a scene file, {"ref": id} and
// {"ref": id, "component": type}, against a SceneDescription. Without built objects it only
// checks them (validation: the result names the type but no object); given the built objects it
// returns them (the build). Ids are looked up in the scope the reference was written in, then
// outwards (see SceneDescription::Scope).

#include "engine/reflect/RefResolver.h"
#include "engine/sceneio/SceneDescription.h"

#include <vector>

class GameObject;

class SceneIdResolver final : public RefResolver {
public:
    /// Checks references only; nothing need be built.
    explicit SceneIdResolver(const SceneDescription& scene) : scene_(scene) {}
    /// Resolves to built objects: `built[i]` is the object made from scene.objects[i].
    SceneIdResolver(const SceneDescription& scene, const std::vector<GameObject*>& built)
        : scene_(scene), built_(&built) {}

    /// The scope in which the following references were written.
    void SetScope(int scope) { scope_ = scope; }

    RefResult Resolve(const Value& reference, const TypeInfo* expected, std::string& error) const override;

private:
    static constexpr int kWholeObject = -2;
    static constexpr int kTransform = -1;

    /// The first component of `object` that is a `wanted` (the Transform counts, first);
    /// returns false when there is none.
    bool FindComponent(int object, const TypeInfo& wanted, int& component, const TypeInfo*& type) const;
    RefResult Result(int object, int component, const TypeInfo* type) const;
    static std::string Named(const SceneDescription::ObjectEntry& object, const std::string& id);

    const SceneDescription& scene_;
    const std::vector<GameObject*>* built_ = nullptr;
    int scope_ = 0;
};
