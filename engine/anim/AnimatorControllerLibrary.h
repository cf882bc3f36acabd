#pragma once
// AnimatorControllerLibrary: the engine's animator controllers by name (the asset loader and
// tests register them; Animator::SetRuntimeAnimatorController(name) looks them up).

#include "engine/anim/AnimatorController.h"
#include "engine/core/EngineService.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

class Engine;

class AnimatorControllerLibrary final : public EngineService {
public:
    /// Lets reflected fields name a controller: the name resolves through the running engine's library.
    static void InstallAssetLookup();

    explicit AnimatorControllerLibrary(Engine&) {}

    /// Replaces a controller of the same name for later look-ups.
    std::shared_ptr<const AnimatorController> Register(std::shared_ptr<const AnimatorController> controller);
    /// The controller of that exact name, or nullptr.
    std::shared_ptr<const AnimatorController> Find(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};
