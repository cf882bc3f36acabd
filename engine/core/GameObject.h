#pragma once
// GameObject: a named, tagged node of a scene. It owns its components and its children; the
// Transform (always its first component) places it. activeSelf is its own switch,
// activeInHierarchy is whether it and every ancestor are active.

#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class Component;
class Scene;
class Transform;
class TypeRegistry;

class GameObject final : public Object {
public:
    static void Reflect(TypeRegistry& registry);

    /// A new root object in the active scene.
    static GameObject& Create(std::string name);
    /// A new child of `parent`.
    static GameObject& Create(std::string name, Transform& parent);
    /// The first object with this name that is active in the hierarchy, in the loaded scenes.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    const std::string& Name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    /// Adds a component made elsewhere (the reflection layer's factories).
    Component& Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    /// This object or a descendant; inactive descendants only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// "/Root/Child/Grandchild" within its scene.
    std::string Path() const;

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    explicit GameObject(std::string name);
    /// Recomputes activeInHierarchy from the parent and runs the lifecycle hooks that follow.
    void PropagateActive(bool parentActiveInHierarchy);
    bool ParentActiveInHierarchy() const;
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    void AssignScene(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool queuedForDelete_ = false;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

#include "engine/core/Component.h"

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    std::unique_ptr<T> component = Component::Make<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (!component->IsDestroyed()) {
            if (T* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
        if (!component->IsDestroyed()) {
            if (T* found = dynamic_cast<T*>(component.get())) {
                out.push_back(found);
            }
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (!child->IsDestroyed()) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* node = this; node != nullptr; node = node->parent_) {
        if (T* found = node->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}
