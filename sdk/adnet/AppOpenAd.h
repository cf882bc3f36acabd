#pragma once
// AppOpenAd: the full-screen ad shown while the app starts (see FullScreenAd for the callbacks).

#include "sdk/adnet/FullScreenAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class AdRequest;

class AppOpenAd final : public FullScreenAd {
public:
    /// Called once, on a later frame: the ad and no error, or no ad and the error.
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

    /// Loads an app-open ad of the unit ID after the configured latency.
    static void Load(std::string adUnitId, const AdRequest& request, LoadCallback onLoaded);

    void Show();

private:
    friend class AdNetwork;
    AppOpenAd(std::string adUnitId, ResponseInfo responseInfo);
};
