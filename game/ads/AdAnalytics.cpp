/*
 * Turns ad events into calls on the analytics service. Send translates the action and type into
 * the service's texts and adds the network's name. TrackImpressions instead subscribes to an ad's
 * paid event, and RecordPaid forwards each payment when it comes.
 */
#include "game/ads/AdAnalytics.h"

#include "game/ads/AdLog.h"
#include "sdk/adnet/AdValue.h"
#include "sdk/adnet/BannerView.h"
#include "sdk/adnet/FullScreenAd.h"
#include "sdk/analytics/AnalyticsService.h"

namespace Varek::Utils {

namespace {

void RecordPaid(const std::string& unitId, const AdValue& value) {
    AnalyticsService::Get().AddImpressionEvent(std::string(AdLog::Network()),
                                               {{"adUnitId", unitId},
                                                {"valueMicros", value.valueMicros},
                                                {"currency", value.currencyCode},
                                                {"precision", PrecisionTypeName(value.precision)}});
}

} // namespace

void AdAnalytics::Send(Action action, Type type, const std::string& unitId) {
    AnalyticsService::Get().NewAdEvent(ActionName(action), TypeName(type), std::string(AdLog::Network()),
                                       unitId);
}

void AdAnalytics::TrackImpressions(BannerView& banner) {
    // The unit ID is copied into the handler, so a payment reported later needs neither the caller
    // nor a look back at the banner.
    banner.OnAdPaid.Add([unitId = banner.GetAdUnitID()](const AdValue& value) { RecordPaid(unitId, value); });
}

void AdAnalytics::TrackImpressions(FullScreenAd& ad) {
    ad.OnAdPaid.Add([unitId = ad.GetAdUnitID()](const AdValue& value) { RecordPaid(unitId, value); });
}

const char* AdAnalytics::ActionName(Action action) {
    switch (action) {
    case Action::Request:
        return "request";
    case Action::Loaded:
        return "loaded";
    case Action::Show:
        return "show";
    case Action::FailedShow:
        return "failed-show";
    case Action::Clicked:
        return "clicked";
    }
    // Reached only for a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new action lacks its text.
    return "request";
}

const char* AdAnalytics::TypeName(Type type) {
    switch (type) {
    case Type::Banner:
        return "banner";
    case Type::Interstitial:
        return "interstitial";
    case Type::RewardedVideo:
        return "rewarded-video";
    case Type::AppOpen:
        return "app-open";
    }
    return "banner";
}

} // namespace Varek::Utils
