#pragma once
// Scene: one loaded scene and the root objects it owns. While a scene is being built its objects
// stay dormant (no lifecycle hooks run); the engine activates the whole tree once it is complete,
// so Awake sees every object of the scene in place.

#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isBuilding() const { return building_; }
    const std::vector<std::unique_ptr<GameObject>>& RootObjects() const { return roots_; }

    GameObject& CreateRoot(std::string name);
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class Engine;
    friend class SceneSystem;
    friend class Transform;

    std::unique_ptr<GameObject> DetachRoot(GameObject& root);
    void AttachRoot(std::unique_ptr<GameObject> root);

    std::string name_;
    int buildIndex_;
    bool building_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};
