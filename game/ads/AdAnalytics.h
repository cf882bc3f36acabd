#pragma once
// AdAnalytics: what the ads tell the analytics service. An ad event carries an action, the ad's
// type, the network's name and the ad's unit ID as its placement. Impression-revenue tracking
// passes each paid impression of a tracked ad on with its unit ID.

#include <string>

class BannerView;
class FullScreenAd;

namespace Varek::Utils {

class AdAnalytics {
public:
    enum class Action { Request, Loaded, Show, FailedShow, Clicked };
    enum class Type { Banner, Interstitial, RewardedVideo, AppOpen };

    static void Send(Action action, Type type, const std::string& unitId);
    /// Hands the ad to impression-revenue tracking: each paid impression becomes an impression
    /// event of the network with the unit ID, value, currency and precision.
    static void TrackImpressions(BannerView& banner);
    static void TrackImpressions(FullScreenAd& ad);

    static const char* ActionName(Action action);
    static const char* TypeName(Type type);
};

} // namespace Varek::Utils
