#pragma once
// SurfaceTextures: the textures a material can name for a surface seen from above (an awning's
// striped cloth), drawn once by our own code when the renderer is made. A shape whose MeshRenderer
// has a second material with a "_BaseMap" texture is covered by that texture, so every surface
// that shares the material shows the same one. A name nobody drew is logged once and leaves the
// shape in its plain colour.

#include <SDL.h>
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>

class SurfaceTextures {
public:
    explicit SurfaceTextures(SDL_Renderer* renderer);
    SurfaceTextures(const SurfaceTextures&) = delete;
    SurfaceTextures& operator=(const SurfaceTextures&) = delete;
    ~SurfaceTextures();

    /// The texture drawn for `name`, or nullptr (logged once per name).
    SDL_Texture* Find(const std::string& name);

    /// The property the surfaces read, on the second material.
    static constexpr std::string_view kProperty = "_BaseMap";

private:
    struct Stripes {
        const char* name;
        SDL_Color cloth;
        SDL_Color ground;
        int count;
    };
    static const std::array<Stripes, 4> kStripes;
    static SDL_Surface* DrawStripes(const Stripes& pattern, int width, int height);

    std::array<SDL_Texture*, 4> textures_{};
    std::unordered_set<std::string> reported_;
};
