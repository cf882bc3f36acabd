#pragma once
// SocialService: the stand-in of the social network's app SDK. Init completes after a delay of
// real time (the SDK config's social.initDelay, 0.5 s by default), on the main thread at the start
// of a frame and never inside the call; ActivateApp reports an app launch and is counted. One
// service per engine: a fresh engine starts uninitialised with no activations.

#include "engine/core/EngineService.h"

#include <functional>
#include <vector>

class Engine;

class SocialService final : public EngineService {
public:
    explicit SocialService(Engine& engine);

    /// The running engine's social service.
    static SocialService& Get();

    bool IsInitialized() const { return initialized_; }
    /// Starts initialisation; `onInitComplete` (may be empty) runs once it is done. Called again
    /// while initialising, the callbacks queue; called once initialised, it runs on the next frame.
    void Init(std::function<void()> onInitComplete);
    void ActivateApp();
    int ActivationCount() const { return activations_; }

    void OnFrameStart(double realDeltaSeconds) override;

private:
    bool initialized_ = false;
    bool initializing_ = false;
    double readyAt_ = 0; // unscaled time at which initialisation completes
    int activations_ = 0;
    std::vector<std::function<void()>> waiting_;
};
