/*
 * Holds the global shader values in one map per type, reached through a single accessor. Setters
 * create or overwrite an entry, and getters fall back to a default for an unknown name. Float
 * handles point straight into the float map, which is why the reset zeroes floats in place but
 * clears the other maps.
 */
#include "engine/render/Shader.h"

#include "engine/core/StaticState.h"
#include "engine/render/NamedValues.h"

#include <map>

namespace {

struct GlobalValues {
    // A float's node is never erased, so handles may point at its value; a reset sets them to 0.
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, glm::vec4, std::less<>> colors;
    std::map<std::string, std::string, std::less<>> textures;
};

// Built on the first call, so static initialisers in other source files can ask for handles
// whatever order they run in.
GlobalValues& Globals() {
    static GlobalValues values;
    return values;
}

StaticState::Registration resetGlobals{[] {
    GlobalValues& globals = Globals();
    for (auto& [name, value] : globals.floats) {
        value = 0.0f;
    }
    globals.colors.clear();
    globals.textures.clear();
}};

// Getters return textures by reference, so a missing name needs a string that outlives the call.
const std::string kNoTexture;

} // namespace

void Shader::SetGlobalFloat(std::string_view name, float value) {
    StoreNamed(Globals().floats, name, value);
}

float Shader::GetGlobalFloat(std::string_view name) {
    const auto& floats = Globals().floats;
    const auto found = floats.find(name);
    return found != floats.end() ? found->second : 0.0f;
}

Shader::FloatHandle Shader::GlobalFloatHandle(std::string_view name) {
    auto& floats = Globals().floats;
    auto found = floats.find(name);
    if (found == floats.end()) {
        // Creating the entry now fixes its address; a later SetGlobalFloat finds it and assigns in
        // place, so the handle sees the new value.
        found = floats.emplace(std::string(name), 0.0f).first;
    }
    return FloatHandle(&found->second);
}

void Shader::SetGlobalColor(std::string_view name, glm::vec4 value) {
    StoreNamed(Globals().colors, name, value);
}

glm::vec4 Shader::GetGlobalColor(std::string_view name) {
    const auto& colors = Globals().colors;
    const auto found = colors.find(name);
    return found != colors.end() ? found->second : glm::vec4(1.0f);
}

void Shader::SetGlobalTexture(std::string_view name, std::string texture) {
    auto& textures = Globals().textures;
    if (texture.empty()) {
        if (auto found = textures.find(name); found != textures.end()) {
            textures.erase(found);
        }
        return;
    }
    StoreNamed(textures, name, std::move(texture));
}

const std::string& Shader::GetGlobalTexture(std::string_view name) {
    const auto& textures = Globals().textures;
    const auto found = textures.find(name);
    return found != textures.end() ? found->second : kNoTexture;
}
