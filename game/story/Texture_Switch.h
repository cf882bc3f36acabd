#pragma once
// Texture_Switch: cycles a set of surfaces through a list of textures. Each switch puts the next
// texture into "_BaseMap" of the second shared material of every target renderer, so every object
// that uses that material changes with them. The E key, pressed on the keyboard, deactivates the
// switch's own object.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class MeshRenderer;
class TypeRegistry;

class Texture_Switch : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// Texture names, applied in order.
    std::vector<std::string> textures;
    /// Renderers whose second material takes the texture; each needs at least two materials.
    std::vector<Ref<MeshRenderer>> targetRenderers;
    /// The next texture to apply.
    int id = 0;

    void Switch_Texture();

    static constexpr const char* kTextureProperty = "_BaseMap";
    static constexpr const char* kHideKey = "e";

protected:
    void Update() override;

private:
    /// True the first time a renderer is found without a second material (so it warns once).
    bool FirstMiss(const Ref<MeshRenderer>& renderer);

    std::vector<Ref<MeshRenderer>> warned_;
    bool warnedEmpty_ = false;
};
