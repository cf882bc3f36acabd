/*
 * Answers the dependency check from the SDK config. The request reads the status and the delay
 * straight away and queues a callback, and OnFrameStart runs the callbacks that have come due.
 */
#include "sdk/appplatform/AppPlatform.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/adnet/AdsSettings.h"

#include <fmt/format.h>
#include <utility>

AppPlatform::AppPlatform(Engine& /*engine*/) {}

AppPlatform& AppPlatform::Get() {
    return Engine::Current().GetService<AppPlatform>();
}

void AppPlatform::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked) {
    // Any choice other than "available" is reported as UnavailableMissing.
    const DependencyStatus status = AdsSettings::Choice("appplatform", "dependencies") == "available"
                                        ? DependencyStatus::Available
                                        : DependencyStatus::UnavailableMissing;
    // The lambda owns the status and the moved handler, so neither depends on the caller's locals
    // later. With an empty handler the status is still logged.
    queue_.After(
        AdsSettings::Seconds("appplatform", "checkDelay"), [status, onChecked = std::move(onChecked)] {
            Log::Info("AppPlatform", fmt::format("dependency check: {}", DependencyStatusName(status)));
            if (onChecked) {
                onChecked(status);
            }
        });
}

void AppPlatform::OnFrameStart(double /*realDeltaSeconds*/) {
    queue_.RunDue();
}
