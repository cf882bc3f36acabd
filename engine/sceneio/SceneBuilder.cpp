/*
 * Turns a description into live objects. The first loop creates the objects with their transforms
 * and components and records them in built under their description index; the second sets the
 * component fields, with SceneIdResolver given that table. Both loops depend on a validated
 * description, since validation fills in the component info pointers they follow.
 */
#include "engine/sceneio/SceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/sceneio/SceneIdResolver.h"

#include <cassert>

void SceneBuilder::Build(const SceneDescription& description, Scene& scene) {
    assert(scene.isBuilding() && "a scene file is built into a scene that is being built");
    const std::size_t count = description.objects.size();
    std::vector<GameObject*> built(count, nullptr);
    for (std::size_t i = 0; i < count; ++i) {
        const SceneDescription::ObjectEntry& entry = description.objects[i];
        // Skipped entries leave a null in built, so its indices still match description.objects.
        if (!entry.build) {
            continue;
        }
        // Parents precede their children in the list, so the parent's slot has been visited by
        // now.
        GameObject* parent = entry.parent >= 0 ? built[static_cast<std::size_t>(entry.parent)] : nullptr;
        GameObject& object = parent != nullptr ? GameObject::Create(entry.name, parent->transform())
                                               : scene.CreateRoot(entry.name);
        object.SetTag(entry.tag);
        Transform& transform = object.transform();
        transform.SetLocalPosition(entry.position);
        transform.SetLocalEulerAngles(entry.rotation);
        transform.SetLocalScale(entry.scale);
        object.SetActive(entry.active);
        for (const SceneDescription::ComponentEntry& component : entry.components) {
            assert(component.info != nullptr && component.info->factory);
            object.Attach(component.info->factory());
        }
        built[i] = &object;
    }

    SceneIdResolver resolver(description, built);
    for (std::size_t i = 0; i < count; ++i) {
        if (built[i] == nullptr) {
            continue;
        }
        const SceneDescription::ObjectEntry& entry = description.objects[i];
        for (std::size_t c = 0; c < entry.components.size(); ++c) {
            const SceneDescription::ComponentEntry& component = entry.components[c];
            // File component 0 sits at slot 1. This holds as long as Attach appends in call order
            // and adds nothing else to the list.
            Component* target = built[i]->components()[c + 1].get(); // after the Transform
            for (const SceneDescription::FieldEntry& field : component.fields) {
                const FieldInfo* info = component.info->FindField(field.name);
                std::string error;
                // Set anew for each field, because an override may have been written in another
                // scope than the component's other fields.
                resolver.SetScope(field.scope);
                // The tests run left to right, so set is not reached through a null info; in that
                // case error is empty and the log line ends after "was not set: ". A failure is
                // logged and the loop goes on to the next field.
                if (info == nullptr || !info->set || !info->set(target, *field.value, resolver, error)) {
                    // Validation passed, so only a setter that disagrees with its own check gets here.
                    Log::Error("SceneIO", description.FileOf(field.origin) + ": " +
                                              description.FieldPointer(component, field) + ": " +
                                              component.type + "." + std::string(field.name) +
                                              " was not set: " + error);
                }
            }
        }
    }
}
