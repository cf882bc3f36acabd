/*
 * Builds the object tree and keeps each object's cached activeInHierarchy_ in step with its own
 * flag and its parent's state. Objects own their components and children, while parent_, scene_
 * and owner_ are plain back pointers. Create with a parent and SetActive both end in
 * PropagateActive, which reports changes to the current Engine.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cassert>

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->owner_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    return Engine::Current().scenes().activeScene().CreateRoot(std::move(name));
}

GameObject& GameObject::Create(std::string name, Transform& parent) {
    GameObject& parentObject = parent.gameObject();
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& created = *object;
    // Links come before PropagateActive, because hooks it triggers may already look at the parent,
    // scene or child list.
    created.parent_ = &parentObject;
    created.scene_ = parentObject.scene_;
    parentObject.children_.push_back(std::move(object));
    created.PropagateActive(parentObject.activeInHierarchy_);
    return created;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    auto search = [&](auto&& self, GameObject& node) -> void {
        // An inactive node ends its branch, since nothing below it can be active. The walk is
        // depth first, parent before children, and the first match wins.
        if (found != nullptr || node.IsDestroyed() || !node.activeInHierarchy_) {
            return;
        }
        if (node.name_ == name) {
            found = &node;
            return;
        }
        for (const auto& child : node.children_) {
            self(self, *child);
        }
    };
    Engine::Current().scenes().ForEachLoadedScene([&](const Scene& scene) {
        for (const auto& root : scene.RootObjects()) {
            search(search, *root);
        }
    });
    return found;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    assert(component && component->owner_ == nullptr);
    component->owner_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    // On an inactive object the component just waits; PropagateActive refreshes it once the object
    // becomes active.
    if (activeInHierarchy_) {
        Engine::Current().RefreshComponent(attached);
    }
    return attached;
}

// Under an inactive parent only the flag changes: SetActive(true) computes false && true, so
// nothing propagates until the parent is activated. A destroyed object also just stores the flag.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) {
        activeSelf_ = active;
        return;
    }
    activeSelf_ = active;
    PropagateActive(ParentActiveInHierarchy());
}

bool GameObject::ParentActiveInHierarchy() const {
    if (parent_ != nullptr) {
        return parent_->activeInHierarchy_;
    }
    // Roots count as inactive while their scene is being built.
    return scene_ != nullptr && !scene_->isBuilding();
}

void GameObject::PropagateActive(bool parentActiveInHierarchy) {
    const bool nowActive = parentActiveInHierarchy && activeSelf_ && !IsDestroyed();
    // Children depend only on this value, so if it is unchanged the whole subtree can be skipped.
    if (nowActive == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = nowActive;
    Engine& engine = Engine::Current();
    if (!nowActive) {
        engine.OnObjectDeactivated(*this);
    }
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        engine.RefreshComponent(*components_[i]);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Passes the field, not nowActive, because a component hook may have toggled this object
        // meanwhile.
        children_[i]->PropagateActive(activeInHierarchy_);
    }
}

// Hands ownership to the caller, or returns null if `child` is not a direct child. scene_ and the
// active state stay as they were.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::AssignScene(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_) {
        child->AssignScene(scene);
    }
}

// Recurses up to the root: "Button" under root "Menu" gives "/Menu/Button".
std::string GameObject::Path() const {
    std::string path = parent_ != nullptr ? parent_->Path() : std::string();
    path += '/';
    path += name_;
    return path;
}

void GameObject::Reflect(TypeRegistry& registry) {
    registry.Add<GameObject>("GameObject", "")
        .Property("name", &GameObject::Name, [](GameObject& o, const std::string& n) { o.SetName(n); })
        .Property("tag", &GameObject::tag, [](GameObject& o, const std::string& t) { o.SetTag(t); })
        .Property("active", &GameObject::activeSelf, &GameObject::SetActive)
        .ReadOnly("activeInHierarchy", &GameObject::activeInHierarchy)
        .Property(
            "position", [](const GameObject& o) { return o.transform().position(); },
            [](GameObject& o, const glm::vec3& p) { o.transform().SetPosition(p); })
        .Operation("SetActive", &GameObject::SetActive);
}
