#pragma once
// Material: a shared look (base colour, textures by property name, float and colour values).
// Renderers hold materials through std::shared_ptr, so changing a shared material changes every
// renderer that uses it; MeshRenderer::material() gives one renderer its own copy. Reading a
// property that was never set returns the type's default (no texture, 0, white).

#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <string_view>

class Material {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    /// The base colour ("_Color").
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

    /// Textures are names the front end resolves; an empty name removes the texture.
    void SetTexture(std::string_view property, std::string texture);
    /// The texture's name, or empty.
    const std::string& GetTexture(std::string_view property) const;
    bool HasTexture(std::string_view property) const;
    /// The "_MainTex" texture.
    const std::string& mainTexture() const { return GetTexture(kMainTexture); }

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    /// "_Color" is the base colour.
    void SetColor(std::string_view property, glm::vec4 value);
    glm::vec4 GetColor(std::string_view property) const;
    /// Whether any texture, float or colour of that name was set.
    bool HasProperty(std::string_view property) const;

    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr std::string_view kColor = "_Color";

private:
    std::string name_;
    std::map<std::string, std::string, std::less<>> textures_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
};
