#include "engine/sceneio/SceneDescription.h"

#include "engine/sceneio/JsonPointer.h"

int SceneDescription::Lookup(int scope, const std::string& id) const {
    for (int s = scope; s >= 0; s = scopes[static_cast<std::size_t>(s)].parent) {
        auto found = ids.find(scopes[static_cast<std::size_t>(s)].prefix + id);
        if (found != ids.end()) {
            return found->second;
        }
    }
    return -1;
}

std::string SceneDescription::FieldPointer(const FieldEntry& field) const {
    return JsonPointer::Child(fieldHolders[static_cast<std::size_t>(field.holder)], field.name);
}
