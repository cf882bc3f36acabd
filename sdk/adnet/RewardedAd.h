#pragma once
// RewardedAd: a full-screen video that pays the player who watches it to the end (see FullScreenAd
// for the callbacks). The reward comes `rewardedLength` real seconds after the ad opened
// (docs/sdk.md), through the handler given to Show and before the closed callback; a player who
// closes it earlier (reward=no, or the close button during the countdown) gets nothing.

#include "sdk/adnet/FullScreenAd.h"
#include "sdk/adnet/Reward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class AdRequest;

class RewardedAd final : public FullScreenAd {
public:
    /// Called once, on a later frame: the ad and no error, or no ad and the error.
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error)>;
    using RewardCallback = std::function<void(const Reward& reward)>;

    /// Loads a rewarded ad of the unit ID after the configured latency.
    static void Load(std::string adUnitId, const AdRequest& request, LoadCallback onLoaded);

    /// Shows the ad; `onUserEarnedReward` (may be empty) runs once if the player earns the reward.
    void Show(RewardCallback onUserEarnedReward);

    /// What the ad pays.
    const Reward& GetRewardItem() const { return reward_; }
    /// Real seconds until the reward while on screen; 0 once earned or when not on screen.
    double SecondsUntilReward() const;
    bool RewardEarned() const { return earned_; }

private:
    friend class AdNetwork;
    RewardedAd(std::string adUnitId, ResponseInfo responseInfo, Reward reward, double lengthSeconds);
    void OnOpened() override;
    double CloseAfterSeconds() const override;
    void EarnReward();

    Reward reward_;
    double length_;
    RewardCallback onReward_;
    bool earned_ = false;
};
