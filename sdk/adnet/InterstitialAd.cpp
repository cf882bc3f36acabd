/*
 * Supplies the interstitial format to the load and show steps of FullScreenAd. The request is not
 * used, and the factory lambda builds the ad once the load has an ID and a response for it.
 */
#include "sdk/adnet/InterstitialAd.h"

InterstitialAd::InterstitialAd(std::string adUnitId, ResponseInfo responseInfo)
    : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId), std::move(responseInfo)) {}

void InterstitialAd::Load(std::string adUnitId, const AdRequest& /*request*/, LoadCallback onLoaded) {
    LoadAs<InterstitialAd>(AdFormat::Interstitial, std::move(adUnitId), std::move(onLoaded),
                           [](std::string id, ResponseInfo response) {
                               // The constructor is private, so std::make_shared could not call
                               // it; this lambda can, being written inside a member.
                               return std::shared_ptr<InterstitialAd>(
                                   new InterstitialAd(std::move(id), std::move(response)));
                           });
}

void InterstitialAd::Show() {
    BeginShow();
}
