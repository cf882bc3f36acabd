/*
 * Answers repeated lookups of one type from the last component found, with ObjectPath's full
 * search as the fallback.
 */
#include "app/runner/TypeHeadCache.h"

#include "app/runner/ObjectPath.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

Object* TypeHeadCache::Find(Engine& engine, const TypeInfo& type) {
    const Scene* scene = &engine.scenes().activeScene();
    if (type_ == &type && engine_ == &engine && scene_ == scene) {
        // The static cast relies on FindFirstOfType returning nothing but components.
        const auto* kept = static_cast<const Component*>(found_.Get());
        if (kept != nullptr && kept->gameObject().activeInHierarchy()) {
            return found_.Get();
        }
    }
    Object* found = ObjectPath::FindFirstOfType(engine, type);
    type_ = &type;
    engine_ = &engine;
    scene_ = scene;
    found_ = Ref<Object>(found);
    return found;
}
