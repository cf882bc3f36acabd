#pragma once
// Searches over the loaded scenes: the active scene first, then the objects kept across loads,
// each depth-first in hierarchy order. Only objects active in the hierarchy are searched;
// destroyed objects count as none.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <vector>

template <class T>
T* FindInTree(const GameObject& object) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) {
        return nullptr;
    }
    if (T* own = object.GetComponent<T>()) {
        return own;
    }
    for (const auto& child : object.children()) {
        if (T* found = FindInTree<T>(*child)) {
            return found;
        }
    }
    return nullptr;
}

/// The first component of type T on an active object in the loaded scenes, or nullptr.
template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    Engine::Current().scenes().ForEachLoadedScene([&](const Scene& scene) {
        for (const auto& root : scene.RootObjects()) {
            if (found == nullptr) {
                found = FindInTree<T>(*root);
            }
        }
    });
    return found;
}

template <class T>
void CollectInTree(const GameObject& object, std::vector<T*>& out) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) {
        return;
    }
    object.GetComponents<T>(out);
    for (const auto& child : object.children()) {
        CollectInTree<T>(*child, out);
    }
}

/// Every component of type T on active objects in the loaded scenes.
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    Engine::Current().scenes().ForEachLoadedScene([&](const Scene& scene) {
        for (const auto& root : scene.RootObjects()) {
            CollectInTree<T>(*root, out);
        }
    });
    return out;
}
