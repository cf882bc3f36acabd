#pragma once
// MaterialLibrary: the engine's shared materials by name (the asset loader and tests fill it).

#include "engine/core/EngineService.h"
#include "engine/render/Material.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

class Engine;

class MaterialLibrary final : public EngineService {
public:
    /// Lets reflected fields name a material: the name resolves through the running engine's library.
    static void InstallAssetLookup();

    explicit MaterialLibrary(Engine&) {}

    /// The material of that name, made (white, no textures) if there is none yet.
    std::shared_ptr<Material> GetOrCreate(std::string_view name);
    /// Replaces a material of the same name for later look-ups.
    std::shared_ptr<Material> Register(std::shared_ptr<Material> material);
    /// The material of that exact name, or nullptr.
    std::shared_ptr<Material> Find(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};
