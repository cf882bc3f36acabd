/*
 * Keeps a material's properties in one map per value type, with the base colour held apart in the
 * public `color` member. Getters never insert; an unset name yields a default.
 */
#include "engine/render/Material.h"

#include "engine/render/NamedValues.h"

namespace {

// GetTexture returns a reference, so its "no texture" result needs a string that outlives the
// call.
const std::string kNoTexture;

} // namespace

void Material::SetTexture(std::string_view property, std::string texture) {
    if (texture.empty()) {
        // Erasing rather than storing an empty name keeps HasTexture false for a removed texture.
        if (auto found = textures_.find(property); found != textures_.end()) {
            textures_.erase(found);
        }
        return;
    }
    StoreNamed(textures_, property, std::move(texture));
}

const std::string& Material::GetTexture(std::string_view property) const {
    const auto found = textures_.find(property);
    return found != textures_.end() ? found->second : kNoTexture;
}

bool Material::HasTexture(std::string_view property) const {
    return textures_.find(property) != textures_.end();
}

void Material::SetFloat(std::string_view property, float value) {
    StoreNamed(floats_, property, value);
}

float Material::GetFloat(std::string_view property) const {
    const auto found = floats_.find(property);
    return found != floats_.end() ? found->second : 0.0f;
}

void Material::SetColor(std::string_view property, glm::vec4 value) {
    // Routed to the member, so that a direct write to `color` and GetColor always agree.
    if (property == kColor) {
        color = value;
        return;
    }
    StoreNamed(colors_, property, value);
}

glm::vec4 Material::GetColor(std::string_view property) const {
    if (property == kColor) {
        return color;
    }
    const auto found = colors_.find(property);
    return found != colors_.end() ? found->second : glm::vec4(1.0f);
}

bool Material::HasProperty(std::string_view property) const {
    // The base colour always exists, so "_Color" is reported even if nobody set it.
    return property == kColor || HasTexture(property) || floats_.find(property) != floats_.end() ||
           colors_.find(property) != colors_.end();
}
