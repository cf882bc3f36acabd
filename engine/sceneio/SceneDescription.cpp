#include "engine/sceneio/SceneDescription.h"

int SceneDescription::Lookup(int scope, const std::string& id) const {
    for (int s = scope; s >= 0; s = scopes[static_cast<std::size_t>(s)].parent) {
        auto found = ids.find(scopes[static_cast<std::size_t>(s)].prefix + id);
        if (found != ids.end()) {
            return found->second;
        }
    }
    return -1;
}
