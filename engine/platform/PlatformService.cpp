/*
 * Passes the engine's frame and scene events on to the device and the preference store, which the
 * first prefs() call creates, so opening a scene before that does not create it.
 */
#include "engine/platform/PlatformService.h"

#include "engine/core/Engine.h"

PlatformService::PlatformService(Engine& engine) : engine_(engine) {}

PlatformService::~PlatformService() = default;

PlatformService& PlatformService::Get() {
    return Engine::Current().GetService<PlatformService>();
}

PreferenceStore& PlatformService::prefs() {
    if (!store_) {
        const auto& folder = engine_.settings().dataDirectory;
        store_ = std::make_unique<PreferenceStore>(folder.empty() ? std::filesystem::path(":memory:")
                                                                  : folder / "prefs.sqlite");
    }
    return *store_;
}

// A reference obtained from prefs() earlier is dangling after this; callers must ask prefs()
// again.
void PlatformService::CloseStore() {
    store_.reset();
}

void PlatformService::OnFrameStart(double realDeltaSeconds) {
    device_.AdvanceClock(realDeltaSeconds);
}

void PlatformService::OnSceneOpened() {
    if (store_) {
        store_->Checkpoint();
    }
}

void PlatformService::OnFrameEnd() {
    device_.ClearFrameKeys();
}
