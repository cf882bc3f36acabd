#pragma once
// AppPlatform: the stand-in of the app platform SDK that the analytics collection runs on, an engine
// service. Its dependency check answers on a later frame, on the main thread, with the status the
// SDK config's "appplatform" section names (dependencies: available or missing; docs/sdk.md). The
// analytics-collection switch and the session time-out are recorded for tests and checks; unset,
// they read as the SDK's defaults (collection on, 30 minutes) but report that nobody set them.

#include "engine/core/EngineService.h"
#include "sdk/SdkCallbackQueue.h"
#include "sdk/appplatform/DependencyStatus.h"

#include <functional>
#include <optional>

class Engine;

class AppPlatform final : public EngineService {
public:
    static constexpr double kDefaultSessionTimeoutSeconds = 30 * 60;

    explicit AppPlatform(Engine& engine);

    /// The running engine's app platform.
    static AppPlatform& Get();

    /// Checks (and where it can, repairs) the device's dependencies; `onChecked` gets the status
    /// after `appplatform.checkDelay` real seconds, never inside this call.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus status)> onChecked);

    void SetAnalyticsCollectionEnabled(bool enabled) { collection_ = enabled; }
    void SetSessionTimeoutDuration(double seconds) { sessionTimeout_ = seconds; }

    bool IsAnalyticsCollectionEnabled() const { return collection_.value_or(true); }
    double SessionTimeoutSeconds() const { return sessionTimeout_.value_or(kDefaultSessionTimeoutSeconds); }
    /// What game code set, or nullopt when it never called the setter.
    const std::optional<bool>& AnalyticsCollectionSetting() const { return collection_; }
    const std::optional<double>& SessionTimeoutSetting() const { return sessionTimeout_; }

    void OnFrameStart(double realDeltaSeconds) override;

private:
    std::optional<bool> collection_;
    std::optional<double> sessionTimeout_;
    SdkCallbackQueue queue_;
};
