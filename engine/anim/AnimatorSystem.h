#pragma once
// AnimatorSystem: consumes animator triggers at the end of each frame (see Animator). Only
// animators with a trigger set are listed, so an idle scene costs nothing.

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"

#include <vector>

class Animator;
class Engine;

class AnimatorSystem final : public EngineService {
public:
    explicit AnimatorSystem(Engine&) {}

    void OnFrameEnd() override;

private:
    friend class Animator;
    void Track(Animator& animator);

    std::vector<Ref<Animator>> pending_;
};
