#pragma once
// PlatformService: the engine's device and preference store. The store opens on first use as
// prefs.sqlite in the data folder (in memory when the engine has no data folder); it checkpoints
// its write-ahead log whenever a scene opens, and when it closes. The device
// clock advances with every frame's real time; keys pressed this frame are cleared after it.

#include "engine/core/EngineService.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"

#include <memory>

class Engine;

class PlatformService final : public EngineService {
public:
    explicit PlatformService(Engine& engine);
    ~PlatformService() override;

    /// The running engine's platform service.
    static PlatformService& Get();

    Device& device() { return device_; }
    PreferenceStore& prefs();
    /// Closes the store (a normal quit); the next use opens it again.
    void CloseStore();

    void OnFrameStart(double realDeltaSeconds) override;
    void OnFrameEnd() override;
    /// Copies the store's write-ahead log into its file, off the frames' path.
    void OnSceneOpened() override;

private:
    Engine& engine_;
    Device device_;
    std::unique_ptr<PreferenceStore> store_;
};
