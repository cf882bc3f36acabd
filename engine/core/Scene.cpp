/*
 * Owns a scene's root objects: creating or attaching a root points it at this scene, and detaching
 * one hands its ownership back to the caller.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateRoot(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    // The object keeps its heap address when the pointer moves into the list, so this reference
    // stays valid.
    GameObject& created = *object;
    created.scene_ = this;
    roots_.push_back(std::move(object));
    created.PropagateActive(!building_);
    return created;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : roots_) {
        if (!root->IsDestroyed() && root->Name() == name) {
            return root.get();
        }
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) {
        return nullptr;
    }
    // Taken out before the erase, which then destroys an empty pointer and not the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::AttachRoot(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    root->AssignScene(this);
    roots_.push_back(std::move(root));
}
