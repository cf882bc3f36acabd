#pragma once
// Shader: global shader values that every material sees (the time of day tint, a wetness
// factor, a global noise texture). They are engine-wide statics, reset by every new engine.
// Reading a value that was never set returns the type's default (0, white, no texture).

#include <glm/vec4.hpp>
#include <string>
#include <string_view>

class Shader {
public:
    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(std::string_view name);
    static void SetGlobalColor(std::string_view name, glm::vec4 value);
    static glm::vec4 GetGlobalColor(std::string_view name);
    /// A texture name the front end resolves; empty clears it.
    static void SetGlobalTexture(std::string_view name, std::string texture);
    static const std::string& GetGlobalTexture(std::string_view name);
};
