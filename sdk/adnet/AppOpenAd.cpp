/*
 * Binds the shared full-screen flow to the app-open format: Load goes through LoadAs and Show
 * through BeginShow.
 */
#include "sdk/adnet/AppOpenAd.h"

AppOpenAd::AppOpenAd(std::string adUnitId, ResponseInfo responseInfo)
    : FullScreenAd(AdFormat::AppOpen, std::move(adUnitId), std::move(responseInfo)) {}

void AppOpenAd::Load(std::string adUnitId, const AdRequest& /*request*/, LoadCallback onLoaded) {
    LoadAs<AppOpenAd>(AdFormat::AppOpen, std::move(adUnitId), std::move(onLoaded),
                      [](std::string id, ResponseInfo response) {
                          // The constructor is private, so std::make_shared couldn't call it; this
                          // lambda can, being inside a member function.
                          return std::shared_ptr<AppOpenAd>(
                              new AppOpenAd(std::move(id), std::move(response)));
                      });
}

void AppOpenAd::Show() {
    BeginShow();
}
