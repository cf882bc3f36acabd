/*
 * Runs the Reflect function of four core types in a fixed sequence, starting with Component and
 * GameObject.
 */
#include "engine/reflect/CoreTypes.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RegisterCoreTypes(TypeRegistry& registry) {
    Component::Reflect(registry);
    GameObject::Reflect(registry);
    Transform::Reflect(registry);
    Time::Reflect(registry);
}
