#include "engine/reflect/CoreTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

void RegisterCoreTypes(TypeRegistry& registry) {
    registry.Add<Component>("Component", "")
        .Property("enabled", &Component::enabled, &Component::SetEnabled)
        .ReadOnly("isActiveAndEnabled", &Component::isActiveAndEnabled);

    registry.Add<GameObject>("GameObject", "")
        .Property("name", &GameObject::Name, [](GameObject& o, const std::string& n) { o.SetName(n); })
        .Property("tag", &GameObject::tag, [](GameObject& o, const std::string& t) { o.SetTag(t); })
        .Property("active", &GameObject::activeSelf, &GameObject::SetActive)
        .ReadOnly("activeInHierarchy", &GameObject::activeInHierarchy)
        .Property(
            "position", [](const GameObject& o) { return o.transform().position(); },
            [](GameObject& o, const glm::vec3& p) { o.transform().SetPosition(p); })
        .Operation("SetActive", &GameObject::SetActive);

    registry.Add<Transform>("Transform")
        .Field("localPosition", &Transform::localPosition)
        .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Field("localScale", &Transform::localScale)
        .Property("position", &Transform::position, &Transform::SetPosition)
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles);

    registry.Add<Time>("Time", "")
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("time", &Time::time)
        .StaticProperty("unscaledTime", &Time::unscaledTime)
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("frameCount", &Time::frameCount);
}
