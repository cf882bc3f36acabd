/*
 * Answers questions about a finished description: which object an id means, and where a value or
 * an instance was written. The methods follow plain indices between the vectors, so a caller must
 * pass ones that exist.
 */
#include "engine/sceneio/SceneDescription.h"

#include "engine/sceneio/JsonPointer.h"

int SceneDescription::Lookup(int scope, const std::string& id) const {
    // In a scope with prefix "coin1/" whose parent is the root scope, "door" is tried as
    // "coin1/door", then as "door"; the nearest match wins.
    for (int s = scope; s >= 0; s = scopes[static_cast<std::size_t>(s)].parent) {
        auto found = ids.find(scopes[static_cast<std::size_t>(s)].prefix + id);
        if (found != ids.end()) {
            return found->second;
        }
    }
    return -1;
}

std::string SceneDescription::FieldPointer(const ComponentEntry& component, const FieldEntry& field) const {
    const std::string holder = field.holder < 0 ? JsonPointer::Child(component.pointer, "fields")
                                                : fieldHolders[static_cast<std::size_t>(field.holder)];
    return JsonPointer::Child(holder, field.name);
}

const std::string& SceneDescription::FileOf(int origin) const {
    return files[static_cast<std::size_t>(origins[static_cast<std::size_t>(origin)].file)];
}

std::string SceneDescription::UsedBy(int origin) const {
    const Origin& from = origins[static_cast<std::size_t>(origin)];
    if (from.outer < 0) {
        return {};
    }
    std::string usedBy = (from.instance.empty() ? "an unnamed instance" : "instance " + from.instance) +
                         " at " + FileOf(from.outer) + ": " + from.pointer;
    // The recursion climbs one origin outwards per call and ends at the scene, whose outer is -1
    // and which adds nothing.
    if (const std::string outer = UsedBy(from.outer); !outer.empty()) {
        usedBy += ", within " + outer;
    }
    return usedBy;
}
