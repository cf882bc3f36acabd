#pragma once
// InterstitialAd: a full-screen ad shown between screens (see FullScreenAd for the callbacks).

#include "sdk/adnet/FullScreenAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class AdRequest;

class InterstitialAd final : public FullScreenAd {
public:
    /// Called once, on a later frame: the ad and no error, or no ad and the error.
    using LoadCallback =
        std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;

    /// Loads an interstitial of the unit ID after the configured latency.
    static void Load(std::string adUnitId, const AdRequest& request, LoadCallback onLoaded);

    void Show();

private:
    friend class AdNetwork;
    InterstitialAd(std::string adUnitId, ResponseInfo responseInfo);
};
