#include "sdk/adnet/AppOpenAd.h"

#include "sdk/adnet/AdNetwork.h"

AppOpenAd::AppOpenAd(std::string adUnitId, ResponseInfo responseInfo)
    : FullScreenAd(AdFormat::AppOpen, std::move(adUnitId), std::move(responseInfo)) {}

void AppOpenAd::Load(std::string adUnitId, const AdRequest& /*request*/, LoadCallback onLoaded) {
    AdNetwork::Get().RequestAd(
        AdFormat::AppOpen, adUnitId,
        [adUnitId, onLoaded = std::move(onLoaded)](std::optional<AdError> error, ResponseInfo response) {
            if (!onLoaded) {
                return;
            }
            if (error) {
                onLoaded(nullptr, std::move(error));
                return;
            }
            onLoaded(std::shared_ptr<AppOpenAd>(new AppOpenAd(adUnitId, std::move(response))), std::nullopt);
        });
}

void AppOpenAd::Show() {
    BeginShow();
}
