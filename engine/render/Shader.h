#pragma once
// Shader: global shader values that every material sees (the time of day tint, a wetness
// factor, a global noise texture). They are engine-wide statics, reset by every new engine.
// Reading a value that was never set returns the type's default (0, white, no texture).
// A float read every frame by many components can be read through a handle instead of by name.

#include <glm/vec4.hpp>
#include <string>
#include <string_view>

class Shader {
public:
    /// One global float, looked up by name once and then read with a single load. It always reads
    /// the value set last under its name, whenever that was set (0 while it never was, and again
    /// once a new engine resets the globals).
    class FloatHandle {
    public:
        float value() const { return *slot_; }

    private:
        friend class Shader;
        explicit FloatHandle(const float* slot) : slot_(slot) {}
        const float* slot_;
    };

    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(std::string_view name);
    /// The handle of a global float; a name not set yet reads 0 until it is.
    static FloatHandle GlobalFloatHandle(std::string_view name);
    static void SetGlobalColor(std::string_view name, glm::vec4 value);
    static glm::vec4 GetGlobalColor(std::string_view name);
    /// A texture name the front end resolves; empty clears it.
    static void SetGlobalTexture(std::string_view name, std::string texture);
    static const std::string& GetGlobalTexture(std::string_view name);
};
