#include "sdk/adnet/InterstitialAd.h"

#include "sdk/adnet/AdNetwork.h"

InterstitialAd::InterstitialAd(std::string adUnitId, ResponseInfo responseInfo)
    : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId), std::move(responseInfo)) {}

void InterstitialAd::Load(std::string adUnitId, const AdRequest& /*request*/, LoadCallback onLoaded) {
    AdNetwork::Get().RequestAd(
        AdFormat::Interstitial, adUnitId,
        [adUnitId, onLoaded = std::move(onLoaded)](std::optional<AdError> error, ResponseInfo response) {
            if (!onLoaded) {
                return;
            }
            if (error) {
                onLoaded(nullptr, std::move(error));
                return;
            }
            onLoaded(std::shared_ptr<InterstitialAd>(new InterstitialAd(adUnitId, std::move(response))),
                     std::nullopt);
        });
}

void InterstitialAd::Show() {
    BeginShow();
}
