#pragma once
// FindExactComponent: the first live component of exactly type T on an object. For final
// component types this is the same as GetComponent<T>, but a typeid comparison is far cheaper
// than dynamic_cast, and layout and raycasts ask for RectTransform and Canvas at every level of
// every query.

#include "engine/core/GameObject.h"

#include <type_traits>
#include <typeinfo>

template <class T>
T* FindExactComponent(const GameObject& object) {
    static_assert(std::is_final_v<T>, "only a final type can be matched exactly");
    for (const auto& component : object.components()) {
        Component& candidate = *component;
        if (typeid(candidate) == typeid(T) && !candidate.IsDestroyed()) {
            return static_cast<T*>(&candidate);
        }
    }
    return nullptr;
}
